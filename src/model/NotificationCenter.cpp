/*
 * Delivers notifications synchronously through a registry that the centre owns and the tokens
 * reference weakly, so a token may outlive its centre. A post first collects the matching
 * handlers, then calls each one that is still registered. There is no locking, so a centre and its
 * tokens belong to one thread.
 */
#include "model/NotificationCenter.h"

#include <algorithm>

namespace ledgora {

// Ids start at 1 and only rise, so the 0 of an empty token matches no entry.
struct ObserverToken::Registry {
    struct Entry {
        std::uint64_t id;
        NotificationName name;
        const void* sender;
        // Shared so that a running handler survives the removal of its own entry.
        std::shared_ptr<NotificationCenter::Handler> handler;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;

    void remove(std::uint64_t id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    bool contains(std::uint64_t id) const {
        return std::any_of(entries.begin(), entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    }
};

std::string_view nameOf(NotificationName name) {
    switch (name) {
        case NotificationName::DataListHasChanged:
            return "LGRDataListHasChanged";
        case NotificationName::ListPreferenceHasUpdated:
            return "LGRListPreferenceHasUpDated";
        case NotificationName::LastDateHasChanged:
            return "LGRLastDateHasChanged";
        case NotificationName::ListWinChangedDate:
            return "LGRListWinChangedDate";
    }
    return {};
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    // Without this test, self-assignment would unregister the observation it should keep. Any
    // other assignment first ends the observation held so far.
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

ObserverToken::~ObserverToken() {
    reset();
}

void ObserverToken::reset() {
    // The lock fails once the centre is gone or the token was already reset, so repeated calls do
    // nothing.
    if (auto registry = registry_.lock()) {
        registry->remove(id_);
    }
    registry_.reset();
    id_ = 0;
}

bool ObserverToken::active() const {
    const auto registry = registry_.lock();
    return registry && registry->contains(id_);
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<ObserverToken::Registry>()) {}

NotificationCenter::~NotificationCenter() = default;

ObserverToken NotificationCenter::addObserver(NotificationName name, const void* sender,
                                              Handler handler) {
    const std::uint64_t id = registry_->nextId++;
    registry_->entries.push_back({id, name, sender, std::make_shared<Handler>(std::move(handler))});
    return ObserverToken(registry_, id);
}

void NotificationCenter::post(NotificationName name, const void* sender) {
    deliver(Notification{name, sender, nullptr});
}

void NotificationCenter::postDataListHasChanged(const DataList& list) {
    deliver(Notification{NotificationName::DataListHasChanged, &list, &list});
}

void NotificationCenter::deliver(const Notification& notification) {
    // Take the matching observers first: handlers may change the registry while they run.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> matching;
    // An entry with a null sender matches every poster. Observers added by a handler miss the
    // current post, because the matches are fixed here.
    for (const auto& entry : registry_->entries) {
        if (entry.name == notification.name &&
            (entry.sender == nullptr || entry.sender == notification.sender)) {
            matching.emplace_back(entry.id, entry.handler);
        }
    }
    const auto registry = registry_;  // keeps the registry alive if a handler ends the centre
    for (const auto& [id, handler] : matching) {
        // Checked just before each call: if the first handler resets the second one's token, the
        // second is still in the collected matches but is skipped.
        if (registry->contains(id)) {
            (*handler)(notification);
        }
    }
}

}  // namespace ledgora
