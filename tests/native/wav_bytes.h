// WAV files built in memory for the reader's and the mixer's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lorvane::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& b, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void PutChunk(Bytes& b, const char* id, const Bytes& body) {
  b.insert(b.end(), id, id + 4);
  Put(b, static_cast<std::uint32_t>(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
}

inline Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  Bytes f;
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  Put(f, tag, 2);
  Put(f, channels, 2);
  Put(f, rate, 4);
  Put(f, rate * block, 4);
  Put(f, block, 2);
  Put(f, bits, 2);
  return f;
}

// RIFF/WAVE around the chunks, in the order given (each an id and a body).
inline Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes inner = {'W', 'A', 'V', 'E'};
  for (const auto& [id, body] : chunks) PutChunk(inner, id, body);
  Bytes b = {'R', 'I', 'F', 'F'};
  Put(b, static_cast<std::uint32_t>(inner.size()), 4);
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}

// 16-bit samples as a data body.
inline Bytes Pcm16(const std::vector<std::int16_t>& samples) {
  Bytes d;
  for (std::int16_t s : samples) Put(d, static_cast<std::uint16_t>(s), 2);
  return d;
}

inline Bytes MonoWav16(const std::vector<std::int16_t>& samples, std::uint32_t rate = 44100) {
  return Riff({{"fmt ", FmtBody(1, 1, rate, 16)}, {"data", Pcm16(samples)}});
}

}  // namespace lorvane::test
