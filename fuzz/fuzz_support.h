#pragma once

// Shared by the fuzz targets: an input as bytes, and a check that stops the run with a finding.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vantrel::fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken property is a finding like a crash: report it and abort so that libFuzzer keeps the
// input.
inline void require(bool condition, const char *property) {
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", property);
        std::abort();
    }
}

} // namespace vantrel::fuzz
