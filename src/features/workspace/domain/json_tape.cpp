/*
 * Parses JSON text in one forward pass into a flat vector of nodes, then answers lookups from
 * them. The constructor checks all syntax and encoding and throws on the first error, so the later
 * readers decode escapes without checking again. Nodes lie in document order: a container comes
 * before its children and a key directly before its value, and each node's after index lets a walk
 * jump over a whole subtree. Nodes hold offsets into the caller's text, not copies, so that text
 * must stay alive and unchanged while the tape is read.
 */
#include "json_tape.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace vantrel {

namespace {

[[noreturn]] void syntaxError(const char *what, std::size_t offset) {
    throw JsonTapeException(std::string(what) + " at byte " + std::to_string(offset));
}

bool isWhitespace(unsigned char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of a well-formed UTF-8 sequence starting at p (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8SequenceLength(const unsigned char *p, const unsigned char *end) {
    const unsigned char c = p[0];
    // The bounds test comes first, so a sequence cut off by the end of the text yields 0 instead
    // of a read past it.
    const auto continuation = [&](std::size_t i, unsigned char low = 0x80,
                                  unsigned char high = 0xBF) {
        return p + i < end && p[i] >= low && p[i] <= high;
    };
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    // The A0 floor makes U+0800 the lowest three-byte character; E0 9F BF would be an overlong
    // form of U+07FF.
    if (c == 0xE0)
        return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return continuation(1) && continuation(2) ? 3 : 0;
    // ED A0 80 would be the surrogate U+D800, so the second byte stops at 9F and the range ends at
    // U+D7FF.
    if (c == 0xED)
        return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
    if (c == 0xF0)
        return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
    if (c == 0xF4)
        return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
    return 0;
}

// Takes hex digits in either case, so 20AC gives 8364, and returns -1 at the first byte that is
// not one. It has no end pointer: the caller must know that four bytes are there.
int readHex4(const unsigned char *p) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Cuts the code into six-bit groups behind a lead byte that tells the length: U+20AC becomes E2 82
// AC.
void appendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

// Runs as a loop over a stack of open containers, not by recursion, so deep nesting does not use
// up the call stack. The loop has two states: with expectValue true a value must start at p; with
// it false one has just ended, and a comma, a closing bracket or the end of the text must follow.
JsonTape::JsonTape(std::string_view text)
    : m_text(text) {
    // Offsets and node indexes are stored in 32 bits. Every node takes at least one byte of text,
    // so this one limit covers both.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw JsonTapeException("document too large");
    const auto *const start = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *const end = start + text.size();
    const unsigned char *p = start;
    const auto offset = [&] { return std::size_t(p - start); };
    // Offsets still count from the start of the text, mark included, so they index m_text
    // directly.
    if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    // Guesses one node per 16 bytes to save regrowth; denser text just makes the vector grow.
    m_nodes.reserve(text.size() / 16 + 16);

    // Open containers: their node index; an object also expects a key next or a value.
    struct Open {
        std::uint32_t node;
        bool object;
    };
    std::vector<Open> open;
    const auto skipWhitespace = [&] {
        while (p < end && isWhitespace(*p))
            ++p;
    };
    // Pushes a node whose range excludes the quotes and returns its index. Nothing is decoded
    // here: flag records that a backslash occurred, which sends string() and stringEquals() down
    // their slower path.
    const auto scanString = [&]() -> std::uint32_t {
        // p is at the opening quote.
        ++p;
        Node node;
        node.kind = Kind::string;
        node.begin = std::uint32_t(offset());
        for (;;) {
            // Skip the plain run quickly.
            while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\')
                ++p;
            if (p >= end)
                syntaxError("unterminated string", offset());
            const unsigned char c = *p;
            if (c == '"')
                break;
            if (c < 0x20)
                syntaxError("control character in string", offset());
            if (c == '\\') {
                node.flag = true;
                if (end - p < 2)
                    syntaxError("unterminated escape", offset());
                const unsigned char e = p[1];
                if (e == 'u') {
                    if (end - p < 6)
                        syntaxError("short unicode escape", offset());
                    const int unit = readHex4(p + 2);
                    if (unit < 0)
                        syntaxError("bad unicode escape", offset());
                    p += 6;
                    // p already stands after the first escape, so the six bytes tested here are
                    // those of the partner.
                    if (unit >= 0xD800 && unit <= 0xDBFF) {
                        if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
                            syntaxError("unpaired surrogate", offset());
                        const int low = readHex4(p + 2);
                        // The -1 that readHex4 gives for bad digits is below 0xDC00, so it fails
                        // here as well.
                        if (low < 0xDC00 || low > 0xDFFF)
                            syntaxError("unpaired surrogate", offset());
                        p += 6;
                    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                        syntaxError("unpaired surrogate", offset());
                    }
                    continue;
                }
                // strchr also matches the NUL that ends its list, so a zero byte after the
                // backslash needs its own test.
                if (!std::strchr("\"\\/bfnrt", e) || e == 0)
                    syntaxError("bad escape", offset());
                p += 2;
                continue;
            }
            // Only bytes from 0x80 up get this far, so a valid length is 2 to 4.
            const std::size_t length = utf8SequenceLength(p, end);
            if (length == 0)
                syntaxError("invalid UTF-8", offset());
            p += length;
        }
        node.end = std::uint32_t(offset());
        ++p;
        m_nodes.push_back(node);
        return std::uint32_t(m_nodes.size() - 1);
    };
    const auto scanNumber = [&] {
        Node node;
        node.begin = std::uint32_t(offset());
        const bool negative = *p == '-';
        if (negative)
            ++p;
        if (p >= end || !isDigit(*p))
            syntaxError("bad number", offset());
        // A leading zero ends the integer part: in 012 the number stops after the 0, and the 1 is
        // then refused as text that cannot follow a value.
        if (*p == '0')
            ++p;
        else
            while (p < end && isDigit(*p))
                ++p;
        bool floating = false;
        if (p < end && *p == '.') {
            floating = true;
            ++p;
            if (p >= end || !isDigit(*p))
                syntaxError("bad fraction", offset());
            while (p < end && isDigit(*p))
                ++p;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            floating = true;
            ++p;
            if (p < end && (*p == '+' || *p == '-'))
                ++p;
            if (p >= end || !isDigit(*p))
                syntaxError("bad exponent", offset());
            while (p < end && isDigit(*p))
                ++p;
        }
        node.end = std::uint32_t(offset());
        const char *first = text.data() + node.begin;
        const char *last = text.data() + node.end;
        if (!floating) {
            // Integers that do not fit 64 bits are read as floating-point numbers, as the DOM
            // parser does.
            if (negative) {
                // The range includes the sign, so -9223372036854775808 still fits and stays an
                // integer; one less is reported as out of range and the node becomes floating.
                std::int64_t value = 0;
                node.kind = std::from_chars(first, last, value).ec == std::errc() ? Kind::integer
                                                                                  : Kind::floating;
            } else {
                std::uint64_t value = 0;
                node.kind = std::from_chars(first, last, value).ec == std::errc()
                                ? Kind::unsignedInteger
                                : Kind::floating;
            }
        } else {
            node.kind = Kind::floating;
        }
        // A number too large for a double is an error, as in the DOM parser.
        if (node.kind == Kind::floating &&
            !std::isfinite(std::strtod(std::string(first, last).c_str(), nullptr)))
            syntaxError("number overflow", node.begin);
        m_nodes.push_back(node);
    };
    // The length is compared first, so a cut-off word such as tru is refused without reading past
    // the end. Letters after the word, as in truex, are left for the main loop to refuse.
    const auto literal = [&](const char *word, Kind kind, bool flag) {
        const std::size_t length = std::strlen(word);
        if (std::size_t(end - p) < length || std::memcmp(p, word, length) != 0)
            syntaxError("unexpected character", offset());
        p += length;
        Node node;
        node.kind = kind;
        node.flag = flag;
        m_nodes.push_back(node);
    };
    // Closes finished values: sets "after" of the value just written and of closed containers.
    const auto finishValue = [&](std::uint32_t index) {
        // The vector's size is the index the next node will get. In [[1],2] the inner array is
        // node 1 and its element node 2, so the array's after becomes 3, the node of the 2.
        m_nodes[index].after = std::uint32_t(m_nodes.size());
    };

    skipWhitespace();
    bool expectValue = true;
    for (;;) {
        if (expectValue) {
            if (p >= end)
                syntaxError("unexpected end", offset());
            // The index of the node about to be pushed, kept as a number because the vector may
            // move its nodes when it grows.
            const std::uint32_t index = std::uint32_t(m_nodes.size());
            switch (*p) {
            case '{':
            case '[': {
                const bool object = *p == '{';
                Node node;
                node.kind = object ? Kind::object : Kind::array;
                m_nodes.push_back(node);
                open.push_back({index, object});
                ++p;
                skipWhitespace();
                // An empty container is finished at once with count 0. A closing bracket may stand
                // in place of a value only here, so [1,] fails when the loop looks for a value
                // after the comma.
                if (p < end && *p == (object ? '}' : ']')) {
                    ++p;
                    open.pop_back();
                    finishValue(index);
                    break;
                }
                if (object) {
                    if (p >= end || *p != '"')
                        syntaxError("expected a key", offset());
                    // The key is finished before its value is pushed, so the key's after is the
                    // index of the value.
                    const std::uint32_t key = scanString();
                    finishValue(key);
                    skipWhitespace();
                    if (p >= end || *p != ':')
                        syntaxError("expected ':'", offset());
                    ++p;
                }
                skipWhitespace();
                continue; // a value follows
            }
            case '"':
                finishValue(scanString());
                break;
            case 't':
                literal("true", Kind::boolean, true);
                finishValue(index);
                break;
            case 'f':
                literal("false", Kind::boolean, false);
                finishValue(index);
                break;
            case 'n':
                literal("null", Kind::null, false);
                finishValue(index);
                break;
            default:
                if (*p == '-' || isDigit(*p)) {
                    scanNumber();
                    finishValue(index);
                    break;
                }
                syntaxError("unexpected character", offset());
            }
            expectValue = false;
        }
        // After a value: a separator, a closing bracket, or the end of the document.
        skipWhitespace();
        // With nothing open, the value just finished is the root and has no parent to count it.
        if (open.empty())
            break;
        Open &container = open.back();
        Node &node = m_nodes[container.node];
        // A child is counted when it ends, scalar or container alike. This must come before the
        // next key is scanned, since pushing that key can move the nodes and leave this reference
        // dangling.
        ++node.count;
        if (p >= end)
            syntaxError("unexpected end", offset());
        if (*p == ',') {
            ++p;
            skipWhitespace();
            if (container.object) {
                if (p >= end || *p != '"')
                    syntaxError("expected a key", offset());
                const std::uint32_t key = scanString();
                finishValue(key);
                skipWhitespace();
                if (p >= end || *p != ':')
                    syntaxError("expected ':'", offset());
                ++p;
                skipWhitespace();
            }
            expectValue = true;
            continue;
        }
        if (*p != (container.object ? '}' : ']'))
            syntaxError("expected ',' or a closing bracket", offset());
        ++p;
        // Copied out first, because pop_back destroys the entry that container refers to.
        const std::uint32_t closed = container.node;
        open.pop_back();
        // expectValue stays false, so the next round counts the closed container as a finished
        // value of its own parent.
        finishValue(closed);
    }
    // Nothing may follow the value, a NUL byte included (the DOM parser would take one for the
    // end of its input; parseJsonText refuses it as this reader does).
    if (p != end)
        syntaxError("text after the value", offset());
    if (m_nodes.empty())
        syntaxError("empty document", 0);
}

QString JsonTape::string(std::uint32_t index) const {
    const Node &n = m_nodes[index];
    const char *data = m_text.data() + n.begin;
    const qsizetype length = qsizetype(n.end - n.begin);
    // Without escapes the bytes between the quotes are already the text, and one conversion is
    // enough.
    if (!n.flag)
        return QString::fromUtf8(data, length);
    std::string decoded;
    decoded.reserve(std::size_t(length));
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + length;
    while (p < end) {
        if (*p != '\\') {
            decoded.push_back(char(*p++));
            continue;
        }
        const unsigned char e = p[1];
        p += 2;
        switch (e) {
        case 'b':
            decoded.push_back('\b');
            break;
        case 'f':
            decoded.push_back('\f');
            break;
        case 'n':
            decoded.push_back('\n');
            break;
        case 'r':
            decoded.push_back('\r');
            break;
        case 't':
            decoded.push_back('\t');
            break;
        case 'u': {
            char32_t code = char32_t(readHex4(p));
            p += 4;
            if (code >= 0xD800 && code <= 0xDBFF) {
                // p stands at the backslash of the second escape, which the constructor has
                // checked. For D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600.
                const char32_t low = char32_t(readHex4(p + 2));
                p += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(decoded, code);
            break;
        }
        default:
            // Quote, backslash and slash stand for themselves.
            decoded.push_back(char(e));
            break;
        }
    }
    // The length is passed because an escaped U+0000 decodes to a zero byte, which must not end
    // the text.
    return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

bool JsonTape::stringEquals(std::uint32_t index, std::string_view ascii) const {
    const Node &n = m_nodes[index];
    if (n.flag)
        return string(index) == QLatin1String(ascii.data(), qsizetype(ascii.size()));
    return m_text.substr(n.begin, n.end - n.begin) == ascii;
}

// Meant for nodes of kind integer, so check the kind first: from_chars leaves the 0 in place when
// the digits do not fit, and reads 1.5 as 1.
std::int64_t JsonTape::signedValue(std::uint32_t index) const {
    const Node &n = m_nodes[index];
    std::int64_t value = 0;
    std::from_chars(m_text.data() + n.begin, m_text.data() + n.end, value);
    return value;
}

// Meant for nodes of kind unsignedInteger: from_chars takes no minus sign for an unsigned type, so
// -5 would give 0.
std::uint64_t JsonTape::unsignedValue(std::uint32_t index) const {
    const Node &n = m_nodes[index];
    std::uint64_t value = 0;
    std::from_chars(m_text.data() + n.begin, m_text.data() + n.end, value);
    return value;
}

// Walks key and value pairs, stepping from a value's after to the next key. In {"a":[1,2],"b":3}
// key a is node 1 and its array node 2 with after 5, where key b stands. The value must be an
// object, since an array has a count too but no keys.
std::optional<JsonTapeValue> JsonTapeValue::member(std::string_view key) const {
    // With a repeated key the last member counts, as in the DOM parser.
    const JsonTape::Node &object = m_tape->node(m_index);
    std::optional<JsonTapeValue> found;
    std::uint32_t child = m_index + 1;
    for (std::uint32_t i = 0; i < object.count; ++i) {
        const std::uint32_t value = child + 1;
        if (m_tape->stringEquals(child, key))
            found = JsonTapeValue(m_tape, value);
        child = m_tape->node(value).after;
    }
    return found;
}

} // namespace vantrel
