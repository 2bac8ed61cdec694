#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <ratio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A message buffer for typed values: bytes with a read/write `Position` and a data
/// `Length`. Values are appended and read back in the same order; every multi-byte value
/// is little-endian. Despite the name it works in whole bytes.
///
/// Byte layout (offsets from where the value starts):
///   byte 1 | bytes n, no prefix | UInt16/Int16 2 | UInt32/Int32 4 | Int64 8 (two's
///   complement) | Double 8 (IEEE 754 binary64) | Boolean 1 (1 or 0; any non-zero byte
///   reads as true) | DateTime 8 (the tick count as an Int64) | String 2 + n (UInt16 n,
///   then n UTF-8 bytes, no terminator) | nullable X: a Boolean presence flag, then X
///   only when it is present. An empty nullable string is written as absent.
///
/// Errors are thrown, never caught inside: a read past `Length` throws std::out_of_range
/// ("NetworkMessage GetByte() out of range." or "NetworkMessage GetBytes() out of
/// range."); a write that would take `Length` past `BufferSize` throws
/// std::runtime_error ("NetworkMessage buffer is full."). A failing byte-level read or
/// write changes neither `Position` nor `Length`; a string or nullable value whose second
/// part fails keeps the advance of its first part (the length prefix, the flag).
///
/// The stream never touches memory outside its buffer, whatever `Position` and `Length`
/// were set to: an access outside the real buffer (a stream over a short caller's array,
/// a negative position) throws std::out_of_range like a read past the data.
class TavrinBitStream {
 public:
  /// The capacity of a stream made empty, and the limit on `Length` that every write
  /// enforces, whatever the real size of the buffer.
  static constexpr std::int32_t BufferSize = 4096;

  /// 100-nanosecond ticks.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  /// A date and time of day with no time zone, as a wall clock shows it.
  using DateTime = std::chrono::local_time<Ticks>;
  /// Tick 0: 0001-01-01 00:00:00.
  static constexpr DateTime TICKS_EPOCH{
      std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};
  /// The last tick of 9999-12-31: dates are written and read between tick 0 and this one.
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

  /// A new zeroed buffer of `BufferSize` bytes.
  TavrinBitStream();
  /// Works in the caller's bytes, not a copy; they must outlive the stream. `Length` is
  /// their count.
  explicit TavrinBitStream(std::span<std::uint8_t> bytes);
  /// A buffer of exactly the stream's length, filled by reading that many bytes from its
  /// current position. Throws std::length_error when the length does not fit a 32-bit
  /// signed int, std::runtime_error when the stream cannot be measured or ends early.
  explicit TavrinBitStream(std::istream& stream);

  TavrinBitStream(const TavrinBitStream&) = delete;
  TavrinBitStream& operator=(const TavrinBitStream&) = delete;

  std::int32_t Length() const { return _length; }
  void SetLength(std::int32_t length) { _length = length; }
  std::int32_t Position() const { return _position; }
  void SetPosition(std::int32_t position) { _position = position; }
  /// The whole storage, data and the unused rest.
  std::span<const std::uint8_t> Buffer() const { return _buffer; }

  /// A copy of the first `Length` bytes.
  std::vector<std::uint8_t> ToArray() const;
  /// Moves `Position` by `count` without writing, raising `Length` to it when it passes.
  /// Throws std::out_of_range ("NetworkMessage JumpBytes() out of range.") when the
  /// position would leave the buffer.
  void JumpBytes(std::int32_t count);

  std::uint8_t GetByte();
  std::vector<std::uint8_t> GetBytes(std::int32_t count);
  std::string GetString();
  std::uint16_t GetUInt16();
  std::uint32_t GetUInt32();
  std::int16_t GetInt16();
  std::int32_t GetInt32();
  std::int64_t GetInt64();
  double GetDouble();
  bool GetBoolean();
  /// Throws std::out_of_range ("NetworkMessage GetDateTime() out of range.") for a tick
  /// count outside 0..MAX_TICKS, which no writer produces; the position is then kept.
  DateTime GetDateTime();
  std::optional<std::string> GetNullableString();
  std::optional<std::uint16_t> GetNullableUInt16();
  std::optional<std::uint32_t> GetNullableUInt32();
  std::optional<std::int16_t> GetNullableInt16();
  std::optional<std::int32_t> GetNullableInt32();
  std::optional<std::int64_t> GetNullableInt64();
  std::optional<double> GetNullableDouble();
  std::optional<bool> GetNullableBoolean();
  std::optional<DateTime> GetNullableDateTime();

  void AddByte(std::uint8_t value);
  void AddBytes(std::span<const std::uint8_t> bytes);
  /// Throws std::runtime_error ("NetworkMessage buffer is full.") without writing
  /// anything for a text of more than 65535 UTF-8 bytes: its length has no UInt16 form,
  /// and it could never fit the buffer anyway.
  void AddString(std::string_view text);
  void AddUInt16(std::uint16_t value);
  void AddUInt32(std::uint32_t value);
  void AddInt16(std::int16_t value);
  void AddInt32(std::int32_t value);
  void AddInt64(std::int64_t value);
  void AddDouble(double value);
  void AddBoolean(bool value);
  /// Throws std::out_of_range ("NetworkMessage AddDateTime() out of range.") without
  /// writing for a date before 0001-01-01 or after 9999-12-31.
  void AddDateTime(DateTime date);
  /// Absent for none and for an empty text.
  void AddNullableString(const std::optional<std::string>& text);
  void AddNullableUInt16(std::optional<std::uint16_t> value);
  void AddNullableUInt32(std::optional<std::uint32_t> value);
  void AddNullableInt16(std::optional<std::int16_t> value);
  void AddNullableInt32(std::optional<std::int32_t> value);
  void AddNullableInt64(std::optional<std::int64_t> value);
  void AddNullableDouble(std::optional<double> value);
  void AddNullableBoolean(std::optional<bool> value);
  void AddNullableDateTime(std::optional<DateTime> date);

 private:
  // The `count` bytes at `Position`, which then moves past them; throws with the message
  // when they do not all lie within both the data and the buffer.
  std::span<const std::uint8_t> Take(std::int32_t count, const char* outOfRangeMessage);
  std::uint64_t GetLittleEndian(std::int32_t size);
  void AddLittleEndian(std::uint64_t value, std::int32_t size);

  template <typename T, typename Read>
  std::optional<T> GetNullable(Read read) {
    if (!GetBoolean()) return std::nullopt;
    return read();
  }
  template <typename T, typename Write>
  void AddNullable(const std::optional<T>& value, Write write) {
    AddBoolean(value.has_value());
    if (value) write(*value);
  }

  std::vector<std::uint8_t> _ownedBuffer;
  std::span<std::uint8_t> _buffer;
  std::int32_t _length = 0;
  std::int32_t _position = 0;
};
