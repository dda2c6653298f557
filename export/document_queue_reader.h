#pragma once
// The export queue's reader as the document validator uses it: a document
// whose queue entries the queue cannot read is refused before it is opened.

#include "document/document_validation.h"
#include "export/export_queue.h"

namespace velmora {

inline QueueEntryReader export_queue_entry_reader() {
    return [](const Json &entry, int position) { (void)ExportQueueItem::from_dict(entry, position); };
}

}  // namespace velmora
