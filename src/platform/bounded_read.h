#pragma once

// Reads a device whole, but never more than one byte past a limit: a caller that finds more
// than the limit knows the file is too large without having held all of it. A device or a
// pipe, whose size says nothing, is read in pieces.

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace vantrel {

inline QByteArray readAtMostOnePast(QIODevice &device, qint64 limit) {
    constexpr qint64 kPiece = 1 << 20;
    QByteArray bytes;
    bytes.reserve(device.isSequential() ? kPiece : std::min(device.size(), limit + 1));
    while (bytes.size() <= limit) {
        const QByteArray piece = device.read(std::min<qint64>(kPiece, limit + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes.append(piece);
    }
    return bytes;
}

} // namespace vantrel
