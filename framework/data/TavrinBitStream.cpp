/*
 * Writes and reads typed values over one span of bytes. Reads go through Take and writes through
 * AddBytes, which check the range before they change `_position` or `_length`, so a new value type
 * built on them needs no bounds check of its own. Integers, doubles and booleans share the two
 * little-endian helpers, and nullable values put a flag in front. Reading and writing share
 * `_position`, so a stream that was just filled has to be set back to position 0 before it is
 * read.
 */
#include "framework/data/TavrinBitStream.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

#include "framework/data/TavrinUtf8.h"

namespace {

// Only GetByte reports the first text; the wider reads, and GetBoolean with its single byte,
// report the second.
constexpr const char* GET_BYTE_OUT_OF_RANGE = "NetworkMessage GetByte() out of range.";
constexpr const char* GET_BYTES_OUT_OF_RANGE = "NetworkMessage GetBytes() out of range.";
constexpr const char* BUFFER_IS_FULL = "NetworkMessage buffer is full.";
constexpr std::size_t MAXIMUM_STRING_BYTES = std::numeric_limits<std::uint16_t>::max();

// Lengths are kept as signed 32-bit values, so a larger size is refused here; a plain cast would
// turn 2147483648 into a negative length.
std::int32_t CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("NetworkMessage data is longer than 2147483647 bytes.");
  }
  return static_cast<std::int32_t>(size);
}

}  // namespace

// `_buffer` views `_ownedBuffer`, so the vector must stay declared before the span in the class:
// members are built in declaration order.
TavrinBitStream::TavrinBitStream() : _ownedBuffer(BufferSize), _buffer(_ownedBuffer) {}

// The bytes count as data already written, so a full 4096-byte array can be read at once but takes
// no further byte until SetLength lowers the length.
TavrinBitStream::TavrinBitStream(std::span<std::uint8_t> bytes) : _buffer(bytes), _length(CheckedLength(bytes.size())) {}

TavrinBitStream::TavrinBitStream(std::istream& stream) {
  const std::istream::pos_type start = stream.tellg();
  stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = stream.tellg();
  stream.seekg(start);
  if (start < 0 || end < 0 || !stream) throw std::runtime_error("NetworkMessage stream cannot be measured.");
  // The length is the offset of the end, not the distance left to it, so the stream has to stand
  // at its start: from offset 4 of 10, only 6 bytes come and the count check below throws.
  _length = CheckedLength(static_cast<std::size_t>(end));
  _ownedBuffer.resize(static_cast<std::size_t>(_length));
  stream.read(reinterpret_cast<char*>(_ownedBuffer.data()), _length);
  if (stream.gcount() != _length) throw std::runtime_error("NetworkMessage stream ended early.");
  // The span is set after the resize, which may move the vector's storage.
  _buffer = _ownedBuffer;
}

std::vector<std::uint8_t> TavrinBitStream::ToArray() const {
  // `Length` may have been set beyond the buffer; the copy never is.
  const auto count = std::clamp<std::int64_t>(_length, 0, static_cast<std::int64_t>(_buffer.size()));
  return {_buffer.begin(), _buffer.begin() + count};
}

void TavrinBitStream::JumpBytes(std::int32_t count) {
  // The sum is made in 64 bits so that no `count` can overflow it. A jump to exactly the buffer's
  // end is allowed.
  const std::int64_t target = static_cast<std::int64_t>(_position) + count;
  if (target < 0 || target > static_cast<std::int64_t>(_buffer.size())) {
    throw std::out_of_range("NetworkMessage JumpBytes() out of range.");
  }
  _position = static_cast<std::int32_t>(target);
  // From position and length 10, a jump of 4 makes both 14; a jump of -4 after that returns the
  // position to 10 and leaves the length at 14.
  _length = std::max(_length, _position);
}

std::span<const std::uint8_t> TavrinBitStream::Take(std::int32_t count, const char* outOfRangeMessage) {
  const std::int64_t end = static_cast<std::int64_t>(_position) + count;
  // Data and buffer are tested separately because SetLength and SetPosition accept any number. A
  // count of 0 passes at the very end of the data.
  if (count < 0 || _position < 0 || end > _length || end > static_cast<std::int64_t>(_buffer.size())) {
    throw std::out_of_range(outOfRangeMessage);
  }
  // The result views the buffer, so callers copy or decode it before anything writes there again.
  const auto taken = _buffer.subspan(static_cast<std::size_t>(_position), static_cast<std::size_t>(count));
  _position = static_cast<std::int32_t>(end);
  return taken;
}

std::uint8_t TavrinBitStream::GetByte() { return Take(1, GET_BYTE_OUT_OF_RANGE)[0]; }

std::vector<std::uint8_t> TavrinBitStream::GetBytes(std::int32_t count) {
  const auto bytes = Take(count, GET_BYTES_OUT_OF_RANGE);
  return {bytes.begin(), bytes.end()};
}

std::uint64_t TavrinBitStream::GetLittleEndian(std::int32_t size) {
  const auto bytes = Take(size, GET_BYTES_OUT_OF_RANGE);
  std::uint64_t value = 0;
  // Starts from the last, most significant byte: 34 12 gives 0x12 first, then 0x1234. More than 8
  // bytes would not fit the value.
  for (std::int32_t i = size - 1; i >= 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i)];
  return value;
}

std::string TavrinBitStream::GetString() {
  // The prefix counts bytes, not characters. If the text behind it is cut short, these two bytes
  // stay consumed, so a caller that wants to retry has to restore the position.
  const std::uint16_t count = GetUInt16();
  const auto bytes = Take(count, GET_BYTES_OUT_OF_RANGE);
  return TavrinUtf8::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::uint16_t TavrinBitStream::GetUInt16() { return static_cast<std::uint16_t>(GetLittleEndian(2)); }
std::uint32_t TavrinBitStream::GetUInt32() { return static_cast<std::uint32_t>(GetLittleEndian(4)); }
// The cast takes the bits as two's complement, so FF FF reads as -1.
std::int16_t TavrinBitStream::GetInt16() { return static_cast<std::int16_t>(GetLittleEndian(2)); }
std::int32_t TavrinBitStream::GetInt32() { return static_cast<std::int32_t>(GetLittleEndian(4)); }
std::int64_t TavrinBitStream::GetInt64() { return static_cast<std::int64_t>(GetLittleEndian(8)); }
double TavrinBitStream::GetDouble() { return std::bit_cast<double>(GetLittleEndian(8)); }
bool TavrinBitStream::GetBoolean() { return GetLittleEndian(1) != 0; }

TavrinBitStream::DateTime TavrinBitStream::GetDateTime() {
  // GetInt64 has moved eight bytes on by the time the range is known, so the start is kept for
  // putting the position back.
  const std::int32_t start = _position;
  const std::int64_t ticks = GetInt64();
  if (ticks < 0 || ticks > MAX_TICKS) {
    _position = start;
    throw std::out_of_range("NetworkMessage GetDateTime() out of range.");
  }
  return TICKS_EPOCH + Ticks{ticks};
}

std::optional<std::string> TavrinBitStream::GetNullableString() {
  // The lambda runs only after a true flag; an absent value takes up one byte.
  return GetNullable<std::string>([this] { return GetString(); });
}
std::optional<std::uint16_t> TavrinBitStream::GetNullableUInt16() {
  return GetNullable<std::uint16_t>([this] { return GetUInt16(); });
}
std::optional<std::uint32_t> TavrinBitStream::GetNullableUInt32() {
  return GetNullable<std::uint32_t>([this] { return GetUInt32(); });
}
std::optional<std::int16_t> TavrinBitStream::GetNullableInt16() {
  return GetNullable<std::int16_t>([this] { return GetInt16(); });
}
std::optional<std::int32_t> TavrinBitStream::GetNullableInt32() {
  return GetNullable<std::int32_t>([this] { return GetInt32(); });
}
std::optional<std::int64_t> TavrinBitStream::GetNullableInt64() {
  return GetNullable<std::int64_t>([this] { return GetInt64(); });
}
std::optional<double> TavrinBitStream::GetNullableDouble() {
  return GetNullable<double>([this] { return GetDouble(); });
}
std::optional<bool> TavrinBitStream::GetNullableBoolean() {
  return GetNullable<bool>([this] { return GetBoolean(); });
}
std::optional<TavrinBitStream::DateTime> TavrinBitStream::GetNullableDateTime() {
  return GetNullable<DateTime>([this] { return GetDateTime(); });
}

void TavrinBitStream::AddByte(std::uint8_t value) { AddBytes(std::span<const std::uint8_t>(&value, 1)); }

void TavrinBitStream::AddBytes(std::span<const std::uint8_t> bytes) {
  // The limit counts `Length`, not `Position`: rewriting inside the data of a nearly
  // full stream fails too.
  if (static_cast<std::int64_t>(_length) + static_cast<std::int64_t>(bytes.size()) > BufferSize) {
    throw std::runtime_error(BUFFER_IS_FULL);
  }
  const std::int64_t end = static_cast<std::int64_t>(_position) + static_cast<std::int64_t>(bytes.size());
  // Guards the real storage, which may be shorter than BufferSize: in a caller's 10-byte array, 4
  // bytes at position 8 pass the limit above but would end at 12.
  if (_position < 0 || end > static_cast<std::int64_t>(_buffer.size())) {
    throw std::out_of_range("NetworkMessage AddBytes() out of range.");
  }
  std::copy(bytes.begin(), bytes.end(), _buffer.begin() + _position);
  _position = static_cast<std::int32_t>(end);
  // Rewriting earlier bytes leaves the length alone; only a write past the end of the data extends
  // it.
  _length = std::max(_length, _position);
}

void TavrinBitStream::AddLittleEndian(std::uint64_t value, std::int32_t size) {
  std::uint8_t bytes[8];
  // Lowest byte first: 0x1234 with size 2 becomes 34 12. The local array limits `size` to 8.
  for (std::int32_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  AddBytes(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)));
}

void TavrinBitStream::AddString(std::string_view text) {
  if (text.size() > MAXIMUM_STRING_BYTES) throw std::runtime_error(BUFFER_IS_FULL);
  // The prefix is a write of its own. With position and length at 4000, a 100-byte text gets its
  // prefix, then fails because it would need 4102 bytes, and the position stays at 4002.
  AddUInt16(static_cast<std::uint16_t>(text.size()));
  AddBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void TavrinBitStream::AddUInt16(std::uint16_t value) { AddLittleEndian(value, 2); }
void TavrinBitStream::AddUInt32(std::uint32_t value) { AddLittleEndian(value, 4); }
// Going through the unsigned type of the same width keeps the two's complement bits: -2 becomes
// 0xFFFE and is written as FE FF.
void TavrinBitStream::AddInt16(std::int16_t value) { AddLittleEndian(static_cast<std::uint16_t>(value), 2); }
void TavrinBitStream::AddInt32(std::int32_t value) { AddLittleEndian(static_cast<std::uint32_t>(value), 4); }
void TavrinBitStream::AddInt64(std::int64_t value) { AddLittleEndian(static_cast<std::uint64_t>(value), 8); }
void TavrinBitStream::AddDouble(double value) { AddLittleEndian(std::bit_cast<std::uint64_t>(value), 8); }
void TavrinBitStream::AddBoolean(bool value) { AddLittleEndian(value ? 1 : 0, 1); }

void TavrinBitStream::AddDateTime(DateTime date) {
  if (date < TICKS_EPOCH || date > TICKS_EPOCH + Ticks{MAX_TICKS}) {
    throw std::out_of_range("NetworkMessage AddDateTime() out of range.");
  }
  // Midnight of 0001-01-02 lies one day after tick 0 and is written as 864000000000.
  AddInt64((date - TICKS_EPOCH).count());
}

void TavrinBitStream::AddNullableString(const std::optional<std::string>& text) {
  // An empty text and no text give the same single zero byte, so both read back as none.
  const bool present = text.has_value() && !text->empty();
  AddBoolean(present);
  if (present) AddString(*text);
}
void TavrinBitStream::AddNullableUInt16(std::optional<std::uint16_t> value) {
  AddNullable(value, [this](std::uint16_t v) { AddUInt16(v); });
}
void TavrinBitStream::AddNullableUInt32(std::optional<std::uint32_t> value) {
  AddNullable(value, [this](std::uint32_t v) { AddUInt32(v); });
}
void TavrinBitStream::AddNullableInt16(std::optional<std::int16_t> value) {
  AddNullable(value, [this](std::int16_t v) { AddInt16(v); });
}
void TavrinBitStream::AddNullableInt32(std::optional<std::int32_t> value) {
  AddNullable(value, [this](std::int32_t v) { AddInt32(v); });
}
void TavrinBitStream::AddNullableInt64(std::optional<std::int64_t> value) {
  AddNullable(value, [this](std::int64_t v) { AddInt64(v); });
}
void TavrinBitStream::AddNullableDouble(std::optional<double> value) {
  AddNullable(value, [this](double v) { AddDouble(v); });
}
void TavrinBitStream::AddNullableBoolean(std::optional<bool> value) {
  AddNullable(value, [this](bool v) { AddBoolean(v); });
}
void TavrinBitStream::AddNullableDateTime(std::optional<DateTime> date) {
  // The range is checked only after the flag is written, so a refused date leaves its flag in the
  // stream.
  AddNullable(date, [this](DateTime v) { AddDateTime(v); });
}
