/*
 * Reads the header, reals and unshared strings of an archive and words the messages for failed
 * reads. readHeader has to run first, because the signature it finds sets the byte order for each
 * later multi-byte field. The readers advance the shared position pos_ as they consume bytes; on
 * failure they return false and leave the message in error_. Lengths are checked before bytes are
 * taken, as takeFixed does no checking of its own.
 */
#include "store/typedstream/PrimitiveReader.h"

#include <bit>
#include <utility>

namespace ledgora::typedstream::detail {

using namespace format;

namespace {

// The bytes in the tag range 0x80..0x91 that have no constant in Format.h.
bool isReservedTag(std::uint8_t byte) {
    return byte == 0x80 || (byte >= 0x88 && byte <= 0x91);
}

std::string hexByte(std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

}  // namespace

std::string at(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

std::string byteCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Returns false in every case, so that a reader can record the error and leave in one statement.
bool PrimitiveReader::fail(std::string message) {
    if (!error_) {
        error_ = Error{{}, std::move(message)};
    }
    return false;
}

bool PrimitiveReader::failTruncated(std::size_t start, std::string_view prefix,
                                    std::string_view what) {
    return fail("truncated archive: " + std::string(prefix) + std::string(what) + at(start) +
                " runs past the end (" + byteCount(data_.size()) + ")");
}

bool PrimitiveReader::failTag(std::uint8_t head, std::size_t start, std::string_view prefix,
                              std::string_view what) {
    if (isReservedTag(head)) {
        return fail("reserved tag " + hexByte(head) + at(start));
    }
    return fail("unexpected tag " + hexByte(head) + at(start) + " where " + std::string(prefix) +
                std::string(what) + " was expected");
}

bool PrimitiveReader::readHeader(std::int32_t& systemVersion) {
    if (data_.empty()) {
        return fail("not a typedstream archive: the data is empty");
    }
    const std::uint8_t version = data_[pos_++];
    if (version != kStreamerVersion) {
        return fail("unsupported typedstream version " + std::to_string(version) + at(0) +
                    " (only version 4 is read)");
    }
    const std::size_t signatureAt = pos_;
    std::optional<std::string> signature;
    // The signature can be read before the byte order is known because its length, 11, fits the
    // one-byte integer form. A nil string leaves the optional empty, matches neither signature and
    // ends in the error below.
    if (!readUnsharedString(signature, "the signature")) {
        return false;
    }
    if (signature == kBigEndianSignature) {
        // Must be set before the system version is read: 1000 follows its tag as E8 03 in a
        // little-endian archive and as 03 E8 in a big-endian one.
        bigEndian_ = true;
    } else if (signature != kLittleEndianSignature) {
        return fail("not a typedstream archive: no \"streamtyped\" or \"typedstream\" signature" +
                    at(signatureAt));
    }
    std::int64_t system = 0;
    if (!readInteger(system, "the system version")) {
        return false;
    }
    systemVersion = static_cast<std::int32_t>(system);
    return true;
}

bool PrimitiveReader::readReal(std::size_t width, double& value) {
    const std::size_t start = pos_;
    if (!need(start, 1, "a real")) {
        return false;
    }
    // The head byte is only peeked at, so that readInteger can read it again as the start of an
    // integer form.
    if (data_[pos_] != kTagReal) {
        std::int64_t integral = 0;
        if (!readInteger(integral, "a real")) {
            return false;
        }
        // Rounded through float for a 4-byte real, so the result is a value a float can hold:
        // 16777217 becomes 16777216.
        value = width == 4 ? static_cast<double>(static_cast<float>(integral))
                           : static_cast<double>(integral);
        return true;
    }
    // Counted from the tag, hence the extra byte: 5 bytes for an 'f', 9 for a 'd'.
    if (!has(start, width + 1)) [[unlikely]] {
        return failTruncated(start, "the " + std::to_string(width) + "-byte form of ", "a real");
    }
    ++pos_;
    const std::uint64_t raw = takeFixed(width);
    // The raw bits are reinterpreted, not converted as a number; widening the float to double
    // afterwards is exact.
    value = width == 4 ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)))
                       : std::bit_cast<double>(raw);
    return true;
}

bool PrimitiveReader::readUnsharedString(std::optional<std::string>& text, std::string_view what) {
    const std::size_t start = pos_;
    if (!need(start, 1, what)) {
        return false;
    }
    // Nil gives an empty optional, whereas a length of 0 gives an empty string; callers can tell
    // the two apart.
    if (data_[pos_] == kTagNil) {
        ++pos_;
        text.reset();
        return true;
    }
    std::int64_t length = 0;
    if (!readInteger(length, what, "the length of ")) {
        return false;
    }
    // A single byte is enough to get here: 0xFE is no tag and reads as −2. The test must precede
    // the cast to unsigned.
    if (length < 0) {
        return fail("negative length " + std::to_string(length) + " of " + std::string(what) +
                    at(start));
    }
    const auto size = static_cast<std::uint64_t>(length);
    // Checked before the copy, so an oversized length neither allocates nor reads past the data.
    // The message points at the first byte of the text, not at its length.
    if (!has(pos_, size)) [[unlikely]] {
        return failTruncated(pos_, {}, "a string of " + byteCount(size));
    }
    const auto* begin = reinterpret_cast<const char*>(data_.data() + pos_);
    // Copies exactly the given number of bytes, zero bytes included, without checking their
    // encoding.
    text.emplace(begin, static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return true;
}

}  // namespace ledgora::typedstream::detail
