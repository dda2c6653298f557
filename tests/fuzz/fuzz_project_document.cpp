// Fuzz target for opening a project document: the reader (UTF-8 JSON with
// NaN/Infinity tokens and a nesting limit) and then the validator with the
// export queue's own entry reader, as an open runs them.  A refusal is the
// expected answer to damaged input; anything else (a crash, a sanitizer
// report, an exception of another kind) is a fault.

#include "document/document_validation.h"
#include "core/errors.h"
#include "document/project_document.h"
#include "export/document_queue_reader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    velmora::Json document;
    try {
        document = velmora::parse_project_document(bytes);
    } catch (const velmora::ValueError &) {
        return 0;  // not a document: refused with a message
    }
    try {
        velmora::validate_project_document(document, velmora::export_queue_entry_reader());
    } catch (const velmora::ProjectValidationError &) {
    }
    return 0;
}
