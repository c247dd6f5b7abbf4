#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ledgora {

class DataList;

// The notifications the parts of the system tell each other by. Using the enumerators keeps
// callers from misspelling them; nameOf gives the names they are known by.
enum class NotificationName {
    DataListHasChanged,        // a month list or closing-day list changed; carries the list
    ListPreferenceHasUpdated,  // the category or payway lists, or the data folder, changed
    LastDateHasChanged,        // the closing-day setting changed
    ListWinChangedDate,        // the list window moved to another month
};

std::string_view nameOf(NotificationName name);

struct Notification {
    NotificationName name;
    // Who posted it, for observers of one sender only; compared, never read through.
    const void* sender = nullptr;
    // DataListHasChanged: the list that changed (its own sender). Null for the others.
    const DataList* list = nullptr;
};

class NotificationCenter;

// Keeps an observation alive; destroying (or resetting) it unregisters the observer, so an
// observer can never be called after it is gone.
class [[nodiscard]] ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();
    bool active() const;

private:
    friend class NotificationCenter;
    struct Registry;
    ObserverToken(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

// A synchronous notification centre: post() calls every matching observer before it returns,
// in the order they were added. Observers may add or remove observers, and post, while being
// called; an observer removed during a post is not called afterwards.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes `name` posted by `sender`, or by any sender when `sender` is null.
    ObserverToken addObserver(NotificationName name, const void* sender, Handler handler);
    // Posts a notification that carries nothing but its sender.
    void post(NotificationName name, const void* sender);
    // Posts DataListHasChanged for `list`.
    void postDataListHasChanged(const DataList& list);

private:
    void deliver(const Notification& notification);

    std::shared_ptr<ObserverToken::Registry> registry_;
};

}  // namespace ledgora
