// What a book answers when the data folder changes under the windows.
#include "app/Book.h"

namespace ledgora {

bool Book::holdsList(const MonthDataList& list) const {
    const MonthKey key = monthKey(list.year(), list.month());
    for (const auto* lists : {&monthLists_, &decoding_}) {
        if (const auto found = lists->find(key);
            found != lists->end() && found->second.get() == &list) {
            return true;
        }
    }
    return false;
}

void Book::silenceRecords() {
    for (const auto& [key, month] : monthLists_) {
        for (const RecordPtr& record : month->dataListArray()) {
            record->setInitializing(true);
        }
    }
}

}  // namespace ledgora
