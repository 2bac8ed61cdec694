// Reads typed values from a stream over the input's bytes in an order the input chooses,
// moving the position and the length around on the way, and checks that:
// - nothing touches memory outside the caller's array (the sanitizers watch);
// - a failing read changes nothing it promises not to change;
// - every value read writes back and reads again as the same value.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/TavrinBitStream.h"

namespace {

// Chosen for the integer types as an exact match, which keeps a 64-bit value from being converted
// to double and losing digits.
template <typename T>
bool Same(const T& lhs, const T& rhs) {
  return lhs == rhs;
}
// Compares the bits, because a NaN read from the input would never equal itself with ==. It also
// tells 0.0 from -0.0.
bool Same(double lhs, double rhs) { return std::bit_cast<std::uint64_t>(lhs) == std::bit_cast<std::uint64_t>(rhs); }
// Without this overload the template would use the optional's own ==, and a NaN inside it would
// fail the check.
bool Same(const std::optional<double>& lhs, const std::optional<double>& rhs) {
  return lhs.has_value() == rhs.has_value() && (!lhs || Same(*lhs, *rhs));
}
// An empty nullable text is written as absent.
bool Same(const std::optional<std::string>& lhs, const std::optional<std::string>& rhs) {
  return lhs.value_or("") == rhs.value_or("");
}

// Aborting is what the fuzzer reports as a crash. Unlike assert(), the check stays in builds that
// define NDEBUG.
void Require(bool condition) {
  if (!condition) std::abort();
}

// Holds the stream under test and a second one for the round trips. The first works directly on
// the payload passed in, so the payload must outlive the checker.
class Checker {
 public:
  explicit Checker(std::vector<std::uint8_t>& payload) : _stream(payload) {}

  template <typename Read, typename Write>
  void Value(Read read, Write write, bool byteLevel) {
    const std::int32_t position = _stream.Position();
    const std::int32_t length = _stream.Length();
    // The outer optional tells whether the read succeeded. For nullable types it holds another
    // optional, so a value read as absent is still checked.
    std::optional<decltype(read(_stream))> value;
    try {
      value = read(_stream);
    } catch (const std::out_of_range&) {
      Require(_stream.Length() == length);
      // Strings and nullable values pass false here: their failed read may leave the position
      // moved, but never the length.
      if (byteLevel) Require(_stream.Position() == position);
      return;
    }
    // The limit is the size of the buffer, not the current length.
    Require(_stream.Position() >= 0 && static_cast<std::size_t>(_stream.Position()) <= _stream.Buffer().size());

    // Values are appended one after another, so the round trips also start at positions other than
    // zero.
    const std::int32_t start = _copy.Position();
    try {
      write(_copy, *value);
    } catch (const std::runtime_error&) {
      // Full: start the copy over.
      _copy.SetLength(0);
      _copy.SetPosition(0);
      return;
    }
    const std::int32_t end = _copy.Position();
    // Goes back to the start of the value just written. Reading it must give the same value and
    // end exactly where writing ended, which also leaves the copy ready for the next one.
    _copy.SetPosition(start);
    Require(Same(read(_copy), *value));
    Require(_copy.Position() == end);
  }

  void Step(FuzzedDataProvider& input) {
    using S = TavrinBitStream;
    // Both limits are included, so 24 lands in the default branch. Cases 0 to 19 read and check a
    // value, 20 to 22 move position or length, and the last two write.
    switch (input.ConsumeIntegralInRange<int>(0, 24)) {
      case 0: return Value([](S& s) { return s.GetByte(); }, [](S& s, std::uint8_t v) { s.AddByte(v); }, true);
      case 1: {
        // Negative counts are tried on purpose, and the upper end can exceed what a short payload
        // holds.
        const auto count = input.ConsumeIntegralInRange<std::int32_t>(-2, 64);
        return Value([count](S& s) { return s.GetBytes(count); },
                     [](S& s, const std::vector<std::uint8_t>& v) { s.AddBytes(v); }, true);
      }
      case 2: return Value([](S& s) { return s.GetString(); }, [](S& s, const std::string& v) { s.AddString(v); }, false);
      case 3: return Value([](S& s) { return s.GetUInt16(); }, [](S& s, std::uint16_t v) { s.AddUInt16(v); }, true);
      case 4: return Value([](S& s) { return s.GetUInt32(); }, [](S& s, std::uint32_t v) { s.AddUInt32(v); }, true);
      case 5: return Value([](S& s) { return s.GetInt16(); }, [](S& s, std::int16_t v) { s.AddInt16(v); }, true);
      case 6: return Value([](S& s) { return s.GetInt32(); }, [](S& s, std::int32_t v) { s.AddInt32(v); }, true);
      case 7: return Value([](S& s) { return s.GetInt64(); }, [](S& s, std::int64_t v) { s.AddInt64(v); }, true);
      case 8: return Value([](S& s) { return s.GetDouble(); }, [](S& s, double v) { s.AddDouble(v); }, true);
      case 9: return Value([](S& s) { return s.GetBoolean(); }, [](S& s, bool v) { s.AddBoolean(v); }, true);
      case 10:
        return Value([](S& s) { return s.GetDateTime(); }, [](S& s, S::DateTime v) { s.AddDateTime(v); }, true);
      case 11:
        return Value([](S& s) { return s.GetNullableString(); },
                     [](S& s, const std::optional<std::string>& v) { s.AddNullableString(v); }, false);
      case 12:
        return Value([](S& s) { return s.GetNullableUInt16(); },
                     [](S& s, std::optional<std::uint16_t> v) { s.AddNullableUInt16(v); }, false);
      case 13:
        return Value([](S& s) { return s.GetNullableUInt32(); },
                     [](S& s, std::optional<std::uint32_t> v) { s.AddNullableUInt32(v); }, false);
      case 14:
        return Value([](S& s) { return s.GetNullableInt16(); },
                     [](S& s, std::optional<std::int16_t> v) { s.AddNullableInt16(v); }, false);
      case 15:
        return Value([](S& s) { return s.GetNullableInt32(); },
                     [](S& s, std::optional<std::int32_t> v) { s.AddNullableInt32(v); }, false);
      case 16:
        return Value([](S& s) { return s.GetNullableInt64(); },
                     [](S& s, std::optional<std::int64_t> v) { s.AddNullableInt64(v); }, false);
      case 17:
        return Value([](S& s) { return s.GetNullableDouble(); },
                     [](S& s, std::optional<double> v) { s.AddNullableDouble(v); }, false);
      case 18:
        return Value([](S& s) { return s.GetNullableBoolean(); },
                     [](S& s, std::optional<bool> v) { s.AddNullableBoolean(v); }, false);
      case 19:
        return Value([](S& s) { return s.GetNullableDateTime(); },
                     [](S& s, std::optional<S::DateTime> v) { s.AddNullableDateTime(v); }, false);
      // The values reach below zero and past the largest payload of 512 bytes. Nothing is caught
      // here or for the length, so an exception from either call would end the run as a failure.
      case 20: return _stream.SetPosition(input.ConsumeIntegralInRange<std::int32_t>(-8, 600));
      case 21: return _stream.SetLength(input.ConsumeIntegralInRange<std::int32_t>(-8, 5000));
      case 22:
        try {
          // A jump may be refused with out_of_range; an exception of another type would get out
          // and count as a failure.
          _stream.JumpBytes(input.ConsumeIntegralInRange<std::int32_t>(-600, 600));
        } catch (const std::out_of_range&) {
        }
        return;
      case 23:
        // Writes into the caller's array itself.
        try {
          // A write may fail for lack of room, which is accepted. When it succeeds it changes the
          // payload, and later reads work on the new bytes.
          _stream.AddInt64(input.ConsumeIntegral<std::int64_t>());
        } catch (const std::exception&) {
        }
        return;
      default:
        try {
          _stream.AddString(input.ConsumeRandomLengthString(64));
        } catch (const std::exception&) {
        }
        return;
    }
  }

 private:
  TavrinBitStream _stream;
  TavrinBitStream _copy;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is split in two: up to 512 bytes become the payload and the rest chooses the steps.
  FuzzedDataProvider input(data, size);
  // Exactly the payload's size, so that the address sanitizer sees any step past it.
  std::vector<std::uint8_t> payload = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 512));
  // Each step takes at least one byte to choose its operation, so the loop below ends once the
  // input is used up.
  Checker checker(payload);
  while (input.remaining_bytes() > 0) checker.Step(input);
  return 0;
}
