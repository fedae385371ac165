#pragma once

// Writes the catalog as JSON text straight from the records, the counterpart of the tape reader:
// no document is built and no string is converted twice. The bytes are exactly those of
// WorkspaceCatalogSnapshot::toJson().dump(2): two-space indent, "[]" for an empty list, keys in
// the record order, non-ASCII text as itself, the short escapes for quote, backslash, \b \f \n
// \r \t and \u00XX for the other control characters. A UTF-16 unit that UTF-8 cannot hold (a
// surrogate without its partner) becomes '?', as QString::toUtf8 makes it.

#include "workspace_models.h"

#include <QByteArray>

#include <cstddef>
#include <functional>

namespace vantrel {

QByteArray writeCatalogJson(const WorkspaceCatalogSnapshot &catalog);

// Receives the text piece by piece, in order; an exception it throws ends the writing.
using CatalogTextSink = std::function<void(const char *bytes, std::size_t size)>;

// The same bytes, handed to the sink in pieces of about pieceBytes through one reused buffer,
// so that a large catalog goes to its file without ever being whole in memory.
void writeCatalogJson(const WorkspaceCatalogSnapshot &catalog, const CatalogTextSink &sink,
                      std::size_t pieceBytes = 256 * 1024);

} // namespace vantrel
