#include "store/PlistInputGuards.h"

#include <optional>
#include <string>
#include <vector>

namespace ledgora {

namespace {

Error invalid(std::string cause) {
    return invalidPropertyList(std::move(cause));
}

Error tooDeep() {
    return invalid("containers nested more than " + std::to_string(kMaxPlistNesting) +
                   " levels deep");
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

bool isContainerTag(std::string_view text, std::size_t nameStart) {
    for (const std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
        if (text.compare(nameStart, name.size(), name) == 0) {
            const std::size_t after = nameStart + name.size();
            return after >= text.size() || !isNameChar(text[after]);
        }
    }
    return false;
}

// Follows the element structure just far enough to count the open <array> and <dict>
// elements, skipping comments, CDATA sections and declarations whose text may look like tags.
Status checkXmlNestingImpl(std::string_view text) {
    int depth = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        std::size_t next;
        if (rest.starts_with("<!--")) {
            next = text.find("-->", at + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            next = text.find("]]>", at + 9);
        } else if (rest.starts_with("<?")) {
            next = text.find("?>", at + 2);
        } else if (rest.starts_with("</")) {
            if (isContainerTag(text, at + 2) && depth > 0) {
                --depth;
            }
            next = text.find('>', at + 2);
        } else {
            next = text.find('>', at + 1);
            if (!rest.starts_with("<!") && isContainerTag(text, at + 1) &&
                next != std::string_view::npos && text[next - 1] != '/') {
                if (++depth > kMaxPlistNesting) {
                    return tooDeep();
                }
            }
        }
        if (next == std::string_view::npos) {
            break;  // unterminated markup: the parser will refuse it
        }
        at = text.find('<', next + 1);
    }
    return Status::success();
}

// Walks the object graph of a binary property list without recursion. The parser expands
// every reference into a node of its own and recurses while doing so, so a crafted file can
// exhaust the stack (a long chain of arrays) or the memory (arrays that refer twice to the
// next one, doubling at every step). Both are refused here, together with reference loops,
// offsets outside the data and the dictionary keys that would make the parser abort.
class BinaryGraphCheck {
public:
    explicit BinaryGraphCheck(std::span<const std::uint8_t> data) : data_(data) {}

    Status run() {
        constexpr std::size_t kHeader = 8;
        constexpr std::size_t kTrailer = 32;
        if (data_.size() < kHeader + kTrailer) {
            return damaged("too short");
        }
        const std::size_t trailer = data_.size() - kTrailer;
        offsetSize_ = data_[trailer + 6];
        refSize_ = data_[trailer + 7];
        const std::uint64_t objects = readUnsigned(trailer + 8, 8);
        const std::uint64_t top = readUnsigned(trailer + 16, 8);
        const std::uint64_t table = readUnsigned(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) {
            return damaged("bad trailer");
        }
        // Every object takes at least one byte, so a larger count cannot be right.
        if (objects == 0 || objects > trailer || top >= objects || table < kHeader ||
            table > trailer || (trailer - table) / offsetSize_ < objects) {
            return damaged("bad trailer");
        }
        objectCount_ = static_cast<std::size_t>(objects);
        tableOffset_ = static_cast<std::size_t>(table);
        objectsEnd_ = trailer;
        // A tree of n references expands to n + 1 nodes, and each reference costs a byte.
        budget_ = data_.size();
        return walk(static_cast<std::size_t>(top));
    }

private:
    struct Container {
        std::size_t refs = 0;     // position of the first reference
        std::uint64_t count = 0;  // number of references
        std::uint64_t keys = 0;   // how many of them, from the first, are dictionary keys
    };
    struct Frame {
        std::size_t object;
        Container container;
        std::uint64_t nextRef;
        std::uint64_t nodes;
    };
    enum class Mark : std::uint8_t { Unseen, Open, Done };

    static Error damaged(const char* what) {
        return invalid(std::string("damaged binary data: ") + what);
    }

    std::uint64_t readUnsigned(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value = (value << 8) | data_[at + i];
        }
        return value;
    }

    // The element count that follows a marker, inline or as an integer object of its own;
    // `at` moves past it.
    std::optional<std::uint64_t> sizeAfterMarker(std::uint8_t marker, std::size_t& at) const {
        if ((marker & 0x0Fu) != 0x0F) {
            return marker & 0x0Fu;
        }
        if (at >= objectsEnd_ || (data_[at] >> 4) != 0x1 || (data_[at] & 0x0Fu) > 3) {
            return std::nullopt;
        }
        const std::size_t width = std::size_t{1} << (data_[at] & 0x0Fu);
        if (objectsEnd_ - at - 1 < width) {
            return std::nullopt;
        }
        const std::uint64_t size = readUnsigned(at + 1, width);
        at += 1 + width;
        return size;
    }

    // Where an object's bytes begin, when its offset lies within the objects.
    std::optional<std::size_t> objectStart(std::size_t object) const {
        const std::uint64_t offset = readUnsigned(tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= objectsEnd_) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(offset);
    }

    // The parser aborts the whole program on a dictionary key that holds a NUL character.
    Status checkKey(std::size_t object) const {
        const auto start = objectStart(object);
        if (!start) {
            return damaged("object offset out of range");
        }
        std::size_t at = *start;
        const std::uint8_t marker = data_[at++];
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) {
            return Status::success();  // not a string: the parser refuses it by itself
        }
        const auto size = sizeAfterMarker(marker, at);
        const std::size_t unit = kind == 0x6 ? 2 : 1;
        if (!size || *size > (objectsEnd_ - at) / unit) {
            return damaged("string runs past the end");
        }
        for (std::size_t i = 0; i < *size; ++i) {
            const std::size_t p = at + i * unit;
            if (data_[p] == 0 && (unit == 1 || data_[p + 1] == 0)) {
                return damaged("a dictionary key holds a NUL character");
            }
        }
        return Status::success();
    }

    // The references of the object when it is an array, a set or a dictionary.
    Result<std::optional<Container>> containerAt(std::size_t object) const {
        const auto start = objectStart(object);
        if (!start) {
            return damaged("object offset out of range");
        }
        std::size_t at = *start;
        const std::uint8_t marker = data_[at++];
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) {
            return std::optional<Container>{};
        }
        const auto size = sizeAfterMarker(marker, at);
        if (!size) {
            return damaged("bad container size");
        }
        const std::uint64_t count = *size;
        const std::uint64_t refs = kind == 0xD ? count * 2 : count;
        if (count > objectsEnd_ || (objectsEnd_ - at) / refSize_ < refs) {
            return damaged("container runs past the end");
        }
        return std::optional<Container>{Container{at, refs, kind == 0xD ? count : 0}};
    }

    Status walk(std::size_t top) {
        std::vector<Mark> marks(objectCount_, Mark::Unseen);
        std::vector<std::uint64_t> nodes(objectCount_, 0);
        std::vector<bool> keyChecked(objectCount_, false);
        std::vector<Frame> stack;

        // Answers the node count of `object` when it is known at once, or opens a frame.
        const auto enter = [&](std::size_t object) -> Result<std::optional<std::uint64_t>> {
            if (marks[object] == Mark::Done) {
                return std::optional<std::uint64_t>{nodes[object]};
            }
            if (marks[object] == Mark::Open) {
                return damaged("an object contains itself");
            }
            auto container = containerAt(object);
            if (!container) {
                return container.error();
            }
            if (!*container) {
                marks[object] = Mark::Done;
                nodes[object] = 1;
                return std::optional<std::uint64_t>{1};
            }
            if (stack.size() >= static_cast<std::size_t>(kMaxPlistNesting)) {
                return tooDeep();
            }
            marks[object] = Mark::Open;
            stack.push_back(Frame{object, **container, 0, 1});
            return std::optional<std::uint64_t>{};
        };
        const auto addTo = [&](Frame& frame, std::uint64_t count) -> Status {
            frame.nodes += count;
            if (frame.nodes > budget_) {
                return damaged("shared references expand beyond the size of the data");
            }
            return Status::success();
        };

        if (auto first = enter(top); !first) {
            return first.error();
        }
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.nextRef == frame.container.count) {
                const Frame done = frame;
                stack.pop_back();
                marks[done.object] = Mark::Done;
                nodes[done.object] = done.nodes;
                if (!stack.empty()) {
                    if (auto added = addTo(stack.back(), done.nodes); !added) {
                        return added;
                    }
                }
                continue;
            }
            const std::uint64_t ref = readUnsigned(
                frame.container.refs + static_cast<std::size_t>(frame.nextRef) * refSize_,
                refSize_);
            const bool isKey = frame.nextRef < frame.container.keys;
            ++frame.nextRef;
            if (ref >= objectCount_) {
                return damaged("reference out of range");
            }
            if (isKey && !keyChecked[static_cast<std::size_t>(ref)]) {
                if (Status key = checkKey(static_cast<std::size_t>(ref)); !key) {
                    return key;
                }
                keyChecked[static_cast<std::size_t>(ref)] = true;
            }
            auto entered = enter(static_cast<std::size_t>(ref));
            if (!entered) {
                return entered.error();
            }
            // `frame` may dangle once `enter` pushed; only a known count is added here.
            if (*entered) {
                if (auto added = addTo(stack.back(), **entered); !added) {
                    return added;
                }
            }
        }
        return Status::success();
    }

    std::span<const std::uint8_t> data_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::size_t objectCount_ = 0;
    std::size_t tableOffset_ = 0;
    std::size_t objectsEnd_ = 0;
    std::uint64_t budget_ = 0;
};

}  // namespace

Error invalidPropertyList(std::string cause) {
    return Error{{}, "is not a valid property list (" + std::move(cause) + ")"};
}

Status checkXmlPlistNesting(std::string_view text) {
    return checkXmlNestingImpl(text);
}

Status checkBinaryPlistGraph(std::span<const std::uint8_t> data) {
    return BinaryGraphCheck(data).run();
}

}  // namespace ledgora
