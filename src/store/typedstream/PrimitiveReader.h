#pragma once

// The primitive forms of a typedstream archive: the header, integers, reals and unshared
// strings, read from a byte span in the writer's byte order. The object reader builds on it;
// internal to the reader.

#include "store/Result.h"
#include "store/typedstream/Format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ledgora::typedstream::detail {

// " at byte N", the tail of every message that points into the stream.
std::string at(std::size_t offset);
// "1 byte", "N bytes".
std::string byteCount(std::uint64_t count);

class PrimitiveReader {
protected:
    explicit PrimitiveReader(std::span<const std::uint8_t> data) : data_(data) {}

    // Keeps the first failure: an inner reader's message is more precise than its callers'.
    bool fail(std::string message);

    std::size_t remaining() const { return data_.size() - pos_; }

    // Whether `count` bytes from `start` are there. The checks run for every value, so the
    // messages are built only on the cold path of a failure.
    bool has(std::size_t start, std::uint64_t count) const {
        return start <= data_.size() && count <= data_.size() - start;
    }

    bool need(std::size_t start, std::uint64_t count, std::string_view what,
              std::string_view prefix = {}) {
        if (!has(start, count)) [[unlikely]] {
            return failTruncated(start, prefix, what);
        }
        return true;
    }

    [[gnu::cold, gnu::noinline]] bool failTruncated(std::size_t start, std::string_view prefix,
                                                    std::string_view what);
    [[gnu::cold, gnu::noinline]] bool failTag(std::uint8_t head, std::size_t start,
                                              std::string_view prefix, std::string_view what);

    // The version byte, the signature (which sets the byte order) and the system version.
    bool readHeader(std::int32_t& systemVersion);

    // The integer forms: a literal byte, or a tag followed by 2, 4 or 8 bytes.
    bool readInteger(std::int64_t& value, std::string_view what, std::string_view prefix = {}) {
        const std::size_t start = pos_;
        if (!need(start, 1, what, prefix)) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        std::size_t width = 0;
        if (head == format::kTagInt16) {
            width = 2;
        } else if (head == format::kTagInt32) {
            width = 4;
        } else if (head == format::kTagInt64) {
            width = 8;
        } else if (isTag(head)) [[unlikely]] {
            return failTag(head, start, prefix, what);
        } else {
            ++pos_;
            value = static_cast<std::int8_t>(head);
            return true;
        }
        if (!has(start, width + 1)) [[unlikely]] {
            return failTruncated(
                start, "the " + std::to_string(width) + "-byte form of " + std::string(prefix),
                what);
        }
        ++pos_;
        const std::uint64_t raw = takeFixed(width);
        if (width == 2) {
            value = static_cast<std::int16_t>(raw);
        } else if (width == 4) {
            value = static_cast<std::int32_t>(raw);
        } else {
            value = static_cast<std::int64_t>(raw);
        }
        return true;
    }

    // A real of `width` bytes (4 for 'f', 8 for 'd'), or an integer form where the value is
    // whole.
    bool readReal(std::size_t width, double& value);

    bool readUnsharedString(std::optional<std::string>& text, std::string_view what);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::optional<Error> error_;

private:
    // Head bytes 0x80..0x91 are tags, every other byte a small integer.
    static bool isTag(std::uint8_t byte) { return byte >= 0x80 && byte <= 0x91; }

    // A multi-byte field in the writer's byte order.
    std::uint64_t takeFixed(std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t index = bigEndian_ ? i : width - 1 - i;
            value = (value << 8) | data_[pos_ + index];
        }
        pos_ += width;
        return value;
    }

    bool bigEndian_ = false;
};

}  // namespace ledgora::typedstream::detail
