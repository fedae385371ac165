#pragma once

// A fast, strict JSON reader for large documents such as the catalog: one pass over UTF-8 text
// builds a flat tape of value nodes without allocating per value; strings are decoded only when
// they are read. It accepts exactly the JSON that parseJsonText accepts (RFC 8259, valid UTF-8,
// paired surrogate escapes, an optional byte-order mark at the start, nothing after the value),
// so reading a catalog through it gives the same records or the same failure.

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vantrel {

class JsonTapeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonTape {
public:
    enum class Kind : std::uint8_t {
        null,
        boolean,
        integer,
        unsignedInteger,
        floating,
        string,
        array,
        object
    };

    struct Node {
        Kind kind = Kind::null;
        bool flag = false;       // boolean: its value; string: holds escapes
        std::uint32_t begin = 0; // string: content start; number: text start
        std::uint32_t end = 0;   // string: content end; number: text end
        std::uint32_t after = 0; // index of the node after this value (and its children)
        std::uint32_t count = 0; // array: elements; object: members
    };

    // Throws JsonTapeException on any syntax or encoding error.
    explicit JsonTape(std::string_view text);

    const Node &node(std::uint32_t index) const { return m_nodes[index]; }
    std::string_view text() const { return m_text; }

    // The decoded text of a string node (an object member's key is a string node too).
    QString string(std::uint32_t index) const;
    bool stringEquals(std::uint32_t index, std::string_view ascii) const;
    std::int64_t signedValue(std::uint32_t index) const;
    std::uint64_t unsignedValue(std::uint32_t index) const;

private:
    std::string_view m_text;
    std::vector<Node> m_nodes;
};

// A value on the tape, with the small interface the record readers use.
class JsonTapeValue {
public:
    JsonTapeValue(const JsonTape *tape, std::uint32_t index)
        : m_tape(tape)
        , m_index(index) {}

    bool isNull() const { return kind() == JsonTape::Kind::null; }
    bool isString() const { return kind() == JsonTape::Kind::string; }
    bool isBoolean() const { return kind() == JsonTape::Kind::boolean; }
    bool isSignedInteger() const { return kind() == JsonTape::Kind::integer; }
    bool isUnsignedInteger() const { return kind() == JsonTape::Kind::unsignedInteger; }
    bool isArray() const { return kind() == JsonTape::Kind::array; }
    bool isObject() const { return kind() == JsonTape::Kind::object; }

    QString string() const { return m_tape->string(m_index); }
    bool boolean() const { return m_tape->node(m_index).flag; }
    std::int64_t signedValue() const { return m_tape->signedValue(m_index); }
    std::uint64_t unsignedValue() const { return m_tape->unsignedValue(m_index); }
    std::uint32_t size() const { return m_tape->node(m_index).count; }

    // The value of the member with that key (the last one if repeated), or none.
    std::optional<JsonTapeValue> member(std::string_view key) const;

    template <typename Function> void forEachElement(Function &&function) const {
        std::uint32_t child = m_index + 1;
        for (std::uint32_t i = 0; i < size(); ++i) {
            function(JsonTapeValue(m_tape, child));
            child = m_tape->node(child).after;
        }
    }

private:
    JsonTape::Kind kind() const { return m_tape->node(m_index).kind; }

    const JsonTape *m_tape;
    std::uint32_t m_index;
};

} // namespace vantrel
