#include "catalog_json_writer.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace vantrel {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kMicrosPerDay = 86400 * kMicrosPerSecond;

// For each ASCII character: 0 when it is written as itself, the letter of its short escape, or
// 'u' for the \u00XX form.
constexpr std::array<char, 128> kAsciiEscapes = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = 'u';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

constexpr char kHexDigits[] = "0123456789abcdef";

// Text is written in blocks of this many UTF-16 units, so that a long text never asks for six
// times its length at once.
constexpr qsizetype kTextBlock = 4096;

// Copies four UTF-16 units as four bytes when all of them are ASCII written as themselves (no
// control character, quote or backslash); otherwise copies nothing and says so. Each unit is a
// 16-bit lane of one 64-bit word, tested all at once.
inline bool copyPlainAscii(const char16_t *units, char *out) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        constexpr std::uint64_t lanes = 0x0001000100010001u;
        constexpr std::uint64_t signs = 0x8000800080008000u;
        std::uint64_t word;
        std::memcpy(&word, units, sizeof word);
        if (word & (lanes * 0xFF80u))
            return false;
        // With every lane below 0x80, a lane below n shows as a borrow into its sign bit.
        const auto anyBelow = [](std::uint64_t value, std::uint64_t n) {
            return ((value - lanes * n) & ~value & signs) != 0;
        };
        if (anyBelow(word, 0x20) || anyBelow(word ^ (lanes * '"'), 1) ||
            anyBelow(word ^ (lanes * '\\'), 1))
            return false;
        const std::uint64_t folded = word | (word >> 8);
        const auto bytes = std::uint32_t((folded & 0xFFFFu) | ((folded >> 16) & 0xFFFF0000u));
        std::memcpy(out, &bytes, sizeof bytes);
        return true;
    }
}

class CatalogTextWriter {
public:
    CatalogTextWriter() { grow(64 * 1024); }
    // Hands the text to the sink whenever the buffer is full instead of growing it.
    CatalogTextWriter(const CatalogTextSink &sink, std::size_t pieceBytes)
        : m_sink(&sink) {
        grow(std::max<std::size_t>(pieceBytes, 1));
    }

    // Hands what is left to the sink.
    void finish() { flush(); }

    QByteArray take() {
        m_bytes.truncate(m_at - m_begin);
        return std::move(m_bytes);
    }

    void catalog(const WorkspaceCatalogSnapshot &catalog) {
        openObject();
        member("version");
        integer(kCatalogFormatVersion);
        member("companyName");
        string(catalog.companyName);
        member("defaultPasswordStorage");
        if (catalog.defaultPasswordStorage)
            string(toName(*catalog.defaultPasswordStorage));
        else
            null();
        member("projects");
        list(catalog.projects, [this](const WorkspaceProject &project) { this->project(project); });
        closeObject();
    }

private:
    void project(const WorkspaceProject &project) {
        openObject();
        member("id");
        string(project.id());
        member("name");
        string(project.name());
        member("description");
        string(project.description());
        member("environments");
        list(project.environments(),
             [this](const WorkspaceEnvironment &environment) { this->environment(environment); });
        member("accounts");
        list(project.accounts(),
             [this](const WorkspaceAccount &account) { this->account(account); });
        member("scenarios");
        list(project.scenarios(),
             [this](const WorkspaceScenario &scenario) { this->scenario(scenario); });
        member("defaultEnvironmentId");
        optionalString(project.defaultEnvironmentId());
        member("passwordStoragePreference");
        string(toName(project.passwordStoragePreference()));
        member("runs");
        list(project.runs(), [this](const WorkspaceRunInstance &run) { this->run(run); });
        closeObject();
    }

    void environment(const WorkspaceEnvironment &environment) {
        openObject();
        member("id");
        string(environment.id);
        member("name");
        string(environment.name);
        member("kind");
        string(toName(environment.kind));
        member("baseUrl");
        string(environment.baseUrl);
        member("loginUrl");
        string(environment.loginUrl);
        closeObject();
    }

    void account(const WorkspaceAccount &account) {
        openObject();
        member("id");
        string(account.id);
        member("department");
        string(account.department);
        member("role");
        string(account.role);
        member("displayName");
        string(account.displayName);
        member("color");
        integer(std::uint64_t(account.color));
        member("entryPath");
        string(account.entryPath);
        member("username");
        string(account.username);
        member("secretRef");
        optionalString(account.secretRef);
        member("credentialConfigured");
        boolean(account.credentialConfigured);
        member("allowSharedLease");
        boolean(account.allowSharedLease);
        closeObject();
    }

    void scenario(const WorkspaceScenario &scenario) {
        openObject();
        member("id");
        string(scenario.id);
        member("name");
        string(scenario.name);
        member("description");
        string(scenario.description);
        member("roles");
        list(scenario.roles, [this](const WorkspaceScenarioRole &role) {
            openObject();
            member("accountId");
            string(role.accountId);
            member("required");
            boolean(role.required);
            member("entryPathOverride");
            optionalString(role.entryPathOverride);
            closeObject();
        });
        member("estimatedMinutes");
        integer(std::int64_t(scenario.estimatedMinutes));
        member("environmentId");
        optionalString(scenario.environmentId);
        closeObject();
    }

    void run(const WorkspaceRunInstance &run) {
        openObject();
        member("id");
        string(run.id);
        member("scenarioId");
        string(run.scenarioId);
        member("scenarioName");
        optionalString(run.scenarioName);
        member("environmentId");
        string(run.environmentId);
        member("accountIds");
        list(run.accountIds, [this](const QString &accountId) { string(accountId); });
        member("status");
        string(toName(run.status));
        member("startedAt");
        dateTime(run.startedAt);
        member("durationMs");
        // Whole milliseconds, truncated, as the record writes them.
        integer(std::int64_t(run.duration.count() / 1000));
        member("processId");
        integer(std::int64_t(run.processId));
        member("sessions");
        list(run.sessions, [this](const WorkspaceRoleSession &session) {
            openObject();
            member("id");
            string(session.id);
            member("accountId");
            string(session.accountId);
            member("status");
            string(session.status);
            member("url");
            optionalString(session.url);
            member("error");
            optionalString(session.error);
            closeObject();
        });
        member("ownedByApp");
        boolean(run.ownedByApp);
        member("notes");
        string(run.notes);
        closeObject();
    }

    // --- Layout. Every record has members, so only a list can be empty.

    void openObject() {
        put('{');
        ++m_depth;
        m_firstMember = true;
    }
    void closeObject() {
        --m_depth;
        lineBreak();
        put('}');
        m_firstMember = false;
    }

    // A member name is a plain ASCII identifier: it needs no escaping.
    template <std::size_t N> void member(const char (&name)[N]) {
        reserve(2 + kLineBreakRoom + N + 2);
        if (!m_firstMember)
            *m_at++ = ',';
        m_firstMember = false;
        lineBreakReserved();
        *m_at++ = '"';
        std::memcpy(m_at, name, N - 1);
        m_at += N - 1;
        std::memcpy(m_at, "\": ", 3);
        m_at += 3;
    }

    template <typename Element, typename Write>
    void list(const QList<Element> &elements, Write write) {
        if (elements.isEmpty()) {
            raw("[]");
            return;
        }
        put('[');
        ++m_depth;
        bool first = true;
        for (const Element &element : elements) {
            reserve(1 + kLineBreakRoom);
            if (!first)
                *m_at++ = ',';
            first = false;
            lineBreakReserved();
            write(element);
        }
        --m_depth;
        lineBreak();
        put(']');
    }

    // A line break and the indent take at most this much room, so that the indent can be copied
    // as one block of fixed size; the catalog nests seven levels deep.
    static constexpr std::size_t kIndentBlock = 32;
    static constexpr std::size_t kLineBreakRoom = 1 + kIndentBlock;

    void lineBreak() {
        reserve(kLineBreakRoom);
        lineBreakReserved();
    }
    void lineBreakReserved() {
        static constexpr char spaces[kIndentBlock + 1] = "                                ";
        static_assert(sizeof spaces == kIndentBlock + 1 && spaces[kIndentBlock - 1] == ' ');
        Q_ASSERT(2 * std::size_t(m_depth) <= kIndentBlock);
        *m_at++ = '\n';
        std::memcpy(m_at, spaces, kIndentBlock);
        m_at += 2 * std::size_t(m_depth);
    }

    // --- Values

    void null() { raw("null"); }
    void boolean(bool value) { value ? raw("true") : raw("false"); }

    template <typename Integer> void integer(Integer value) {
        reserve(24);
        m_at = std::to_chars(m_at, m_at + 24, value).ptr;
    }

    void optionalString(const std::optional<QString> &value) {
        if (value)
            string(*value);
        else
            null();
    }

    // UTF-16 to UTF-8 and JSON escaping in one pass.
    void string(QStringView text) {
        const char16_t *unit = text.utf16();
        const char16_t *const end = unit + text.size();
        reserve(1);
        *m_at++ = '"';
        while (unit != end) {
            // At most six bytes per unit: \u00XX, or three of UTF-8; a pair takes four for two.
            const char16_t *const blockEnd = unit + std::min(kTextBlock, qsizetype(end - unit));
            reserve(6 * std::size_t(blockEnd - unit) + 1);
            char *out = m_at;
            while (unit < blockEnd) {
                if (blockEnd - unit >= 4 && copyPlainAscii(unit, out)) {
                    unit += 4;
                    out += 4;
                    continue;
                }
                const char16_t c = *unit++;
                if (c < 0x80) {
                    const char escape = kAsciiEscapes[c];
                    if (!escape) {
                        *out++ = char(c);
                    } else if (escape != 'u') {
                        out[0] = '\\';
                        out[1] = escape;
                        out += 2;
                    } else {
                        std::memcpy(out, "\\u00", 4);
                        out[4] = kHexDigits[c >> 4];
                        out[5] = kHexDigits[c & 0xF];
                        out += 6;
                    }
                } else if (c < 0x800) {
                    out[0] = char(0xC0 | (c >> 6));
                    out[1] = char(0x80 | (c & 0x3F));
                    out += 2;
                } else if (c < 0xD800 || c > 0xDFFF) {
                    out[0] = char(0xE0 | (c >> 12));
                    out[1] = char(0x80 | ((c >> 6) & 0x3F));
                    out[2] = char(0x80 | (c & 0x3F));
                    out += 3;
                } else if (c < 0xDC00 && unit != end && *unit >= 0xDC00 && *unit <= 0xDFFF) {
                    const char32_t code =
                        0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*unit++) - 0xDC00);
                    out[0] = char(0xF0 | (code >> 18));
                    out[1] = char(0x80 | ((code >> 12) & 0x3F));
                    out[2] = char(0x80 | ((code >> 6) & 0x3F));
                    out[3] = char(0x80 | (code & 0x3F));
                    out += 4;
                } else {
                    *out++ = '?';
                }
            }
            m_at = out;
        }
        put('"');
    }

    // The form WorkspaceDateTime::toIsoString gives, written in place for the dates a catalog
    // holds; anything unusual (no date, a year beyond four digits, a time outside the day)
    // takes the record's own text.
    void dateTime(const WorkspaceDateTime &value) {
        const qint64 micros = value.microsecondsOfDay();
        int year = 0, month = 0, day = 0;
        if (value.isValid())
            value.date().getDate(&year, &month, &day);
        if (!value.isValid() || year < 0 || year > 9999 || micros < 0 || micros >= kMicrosPerDay) {
            string(value.toIsoString());
            return;
        }
        const qint64 seconds = micros / kMicrosPerSecond;
        const qint64 fraction = micros % kMicrosPerSecond;
        reserve(28);
        char *out = m_at;
        const auto digits = [&out](qint64 number, int count) {
            for (int i = count - 1; i >= 0; --i) {
                out[i] = char('0' + number % 10);
                number /= 10;
            }
            out += count;
        };
        *out++ = '"';
        digits(year, 4);
        *out++ = '-';
        digits(month, 2);
        *out++ = '-';
        digits(day, 2);
        *out++ = 'T';
        digits(seconds / 3600, 2);
        *out++ = ':';
        digits(seconds / 60 % 60, 2);
        *out++ = ':';
        digits(seconds % 60, 2);
        *out++ = '.';
        digits(fraction / 1000, 3);
        if (fraction % 1000 != 0)
            digits(fraction % 1000, 3);
        *out++ = '"';
        m_at = out;
    }

    // --- Buffer

    void put(char c) {
        reserve(1);
        *m_at++ = c;
    }
    template <std::size_t N> void raw(const char (&text)[N]) {
        reserve(N - 1);
        std::memcpy(m_at, text, N - 1);
        m_at += N - 1;
    }
    // Nothing holds a pointer into the buffer across a call of reserve: it may flush or move it.
    void reserve(std::size_t count) {
        if (std::size_t(m_end - m_at) >= count)
            return;
        flush();
        if (std::size_t(m_end - m_at) < count)
            grow(count);
    }
    void flush() {
        if (!m_sink || m_at == m_begin)
            return;
        (*m_sink)(m_begin, std::size_t(m_at - m_begin));
        m_at = m_begin;
    }
    // Growing a whole text doubles the buffer; a large block is moved by the allocator without copying.
    void grow(std::size_t count) {
        const qsizetype used = m_at - m_begin;
        // Written in pieces, the buffer is empty here and takes just what is asked for.
        const qsizetype capacity = m_sink ? std::max(m_bytes.size(), used + qsizetype(count))
                                          : std::max(2 * m_bytes.size(), used + qsizetype(count));
        m_bytes.resize(capacity);
        m_begin = m_bytes.data();
        m_at = m_begin + used;
        m_end = m_begin + capacity;
    }

    const CatalogTextSink *m_sink = nullptr;
    QByteArray m_bytes;
    char *m_begin = nullptr;
    char *m_at = nullptr;
    char *m_end = nullptr;
    int m_depth = 0;
    bool m_firstMember = true;
};

} // namespace

QByteArray writeCatalogJson(const WorkspaceCatalogSnapshot &catalog) {
    CatalogTextWriter writer;
    writer.catalog(catalog);
    return writer.take();
}

void writeCatalogJson(const WorkspaceCatalogSnapshot &catalog, const CatalogTextSink &sink,
                      std::size_t pieceBytes) {
    CatalogTextWriter writer(sink, pieceBytes);
    writer.catalog(catalog);
    writer.finish();
}

} // namespace vantrel
