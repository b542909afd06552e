#include "platform/lha/Lh5Encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <queue>
#include <tuple>
#include <vector>

namespace sv::lha {
namespace {

constexpr int kDicBits = 13;
constexpr int kMaxDistance = (1 << kDicBits) - 1;
constexpr int kMaxMatch = 256;
constexpr int kMinMatch = 3;
constexpr int kNC = 255 + kMaxMatch + 2 - kMinMatch;  // 510 literal/length symbols
constexpr int kNT = 19;                               // symbols of the tree that codes the C lengths
constexpr int kTBits = 5;
constexpr int kCBits = 9;
constexpr int kNP = kDicBits + 1;  // distance bit-length symbols
constexpr int kPBits = 4;
constexpr int kMaxCodeLength = 16;
constexpr std::size_t kBlockTokens = 32768;  // must stay below 65536 (16-bit block size)
constexpr int kMaxChain = 192;

struct Token {
  std::uint16_t c;  // 0..255 literal, 256.. match of length c - 256 + 3
  std::uint16_t p;  // distance - 1 for matches
};

class BitWriter {
 public:
  void put(int n, unsigned value) {
    if (n == 0) return;
    acc_ = (acc_ << n) | (value & ((1u << n) - 1));
    bits_ += n;
    while (bits_ >= 8) {
      bits_ -= 8;
      out_.push_back(static_cast<char>((acc_ >> bits_) & 0xFF));
    }
    acc_ &= (1u << bits_) - 1;
  }
  std::string finish() {
    if (bits_ > 0) out_.push_back(static_cast<char>((acc_ << (8 - bits_)) & 0xFF));
    bits_ = 0;
    acc_ = 0;
    return std::move(out_);
  }

 private:
  std::string out_;
  std::uint32_t acc_ = 0;
  int bits_ = 0;
};

// A prefix code: lengths (0 = unused) and canonical codes. single >= 0 when
// only one symbol occurs; such a tree is sent as "no lengths, this symbol"
// and its symbol costs no bits.
struct Code {
  std::vector<std::uint8_t> len;
  std::vector<std::uint16_t> code;
  int single = -1;
  int used = 0;
};

Code makeCode(const std::vector<std::uint32_t>& freq) {
  const int n = static_cast<int>(freq.size());
  Code out;
  out.len.assign(n, 0);
  out.code.assign(n, 0);
  std::vector<int> symbols;
  for (int i = 0; i < n; ++i)
    if (freq[i] != 0) symbols.push_back(i);
  out.used = static_cast<int>(symbols.size());
  if (symbols.empty()) {
    out.single = 0;
    return out;
  }
  if (symbols.size() == 1) {
    out.single = symbols[0];
    return out;
  }

  // Plain Huffman tree over the used symbols; depth of every leaf.
  struct Node {
    std::uint64_t weight;
    int left, right;
  };
  std::vector<Node> nodes;
  using Item = std::pair<std::uint64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> heap;
  for (int s : symbols) {
    nodes.push_back({freq[s], -1, s});
    heap.push({freq[s], static_cast<int>(nodes.size()) - 1});
  }
  while (heap.size() > 1) {
    auto [wa, a] = heap.top();
    heap.pop();
    auto [wb, b] = heap.top();
    heap.pop();
    nodes.push_back({wa + wb, a, b});
    heap.push({wa + wb, static_cast<int>(nodes.size()) - 1});
  }
  std::array<int, kMaxCodeLength + 1> lenCount{};
  std::vector<std::pair<int, int>> stack{{heap.top().second, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (nodes[node].left < 0) {
      lenCount[std::min(depth, kMaxCodeLength)]++;
    } else {
      stack.push_back({nodes[node].left, depth + 1});
      stack.push_back({nodes[node].right, depth + 1});
    }
  }

  // Depths beyond the limit were folded onto it; rebalance until the code
  // is complete again (Kraft sum exactly 1).
  std::uint32_t cum = 0;
  for (int i = kMaxCodeLength; i > 0; --i)
    cum += static_cast<std::uint32_t>(lenCount[i]) << (kMaxCodeLength - i);
  while (cum != (1u << kMaxCodeLength)) {
    lenCount[kMaxCodeLength]--;
    for (int i = kMaxCodeLength - 1; i > 0; --i) {
      if (lenCount[i] != 0) {
        lenCount[i]--;
        lenCount[i + 1] += 2;
        break;
      }
    }
    --cum;
  }

  // Longest codes to the rarest symbols.
  std::stable_sort(symbols.begin(), symbols.end(), [&](int a, int b) { return freq[a] < freq[b]; });
  std::size_t k = 0;
  for (int length = kMaxCodeLength; length > 0; --length)
    for (int c = 0; c < lenCount[length]; ++c) out.len[symbols[k++]] = static_cast<std::uint8_t>(length);

  std::array<std::uint32_t, kMaxCodeLength + 2> start{};
  for (int i = 1; i <= kMaxCodeLength; ++i) start[i + 1] = (start[i] + lenCount[i]) << 1;
  for (int i = 0; i < n; ++i)
    if (out.len[i] != 0) out.code[i] = static_cast<std::uint16_t>(start[out.len[i]]++);
  return out;
}

void putSymbol(BitWriter& w, const Code& code, int symbol) {
  w.put(code.len[symbol], code.code[symbol]);
}

// Lengths of the T (C-length) tree or the P (distance) tree: 3 bits each
// below 7, otherwise a run of ones closed by a zero. After the entry number
// special, two bits tell how many zero lengths follow (up to 3).
void writePtLengths(BitWriter& w, const Code& code, int nbits, int special) {
  int n = static_cast<int>(code.len.size());
  while (n > 0 && code.len[n - 1] == 0) --n;
  w.put(nbits, n);
  int i = 0;
  while (i < n) {
    int k = code.len[i++];
    if (k <= 6)
      w.put(3, k);
    else
      w.put(k - 3, (1u << (k - 3)) - 2);
    if (i == special) {
      while (i < 6 && code.len[i] == 0) ++i;
      w.put(2, (i - 3) & 3);
    }
  }
}

int usedCLengths(const Code& c) {
  int n = kNC;
  while (n > 0 && c.len[n - 1] == 0) --n;
  return n;
}

std::vector<std::uint32_t> countTFreq(const Code& c) {
  std::vector<std::uint32_t> tFreq(kNT, 0);
  const int n = usedCLengths(c);
  int i = 0;
  while (i < n) {
    int k = c.len[i++];
    if (k == 0) {
      int count = 1;
      while (i < n && c.len[i] == 0) {
        ++i;
        ++count;
      }
      if (count <= 2)
        tFreq[0] += count;
      else if (count <= 18)
        tFreq[1]++;
      else if (count == 19) {
        tFreq[0]++;
        tFreq[1]++;
      } else
        tFreq[2]++;
    } else {
      tFreq[k + 2]++;
    }
  }
  return tFreq;
}

void writeCLengths(BitWriter& w, const Code& c, const Code& t) {
  const int n = usedCLengths(c);
  w.put(kCBits, n);
  int i = 0;
  while (i < n) {
    int k = c.len[i++];
    if (k == 0) {
      int count = 1;
      while (i < n && c.len[i] == 0) {
        ++i;
        ++count;
      }
      if (count <= 2) {
        for (int j = 0; j < count; ++j) putSymbol(w, t, 0);
      } else if (count <= 18) {
        putSymbol(w, t, 1);
        w.put(4, count - 3);
      } else if (count == 19) {
        putSymbol(w, t, 0);
        putSymbol(w, t, 1);
        w.put(4, 15);
      } else {
        putSymbol(w, t, 2);
        w.put(kCBits, count - 20);
      }
    } else {
      putSymbol(w, t, k + 2);
    }
  }
}

int bitLength(unsigned v) {
  int n = 0;
  while (v) {
    v >>= 1;
    ++n;
  }
  return n;
}

void sendBlock(BitWriter& w, const std::vector<Token>& tokens) {
  std::vector<std::uint32_t> cFreq(kNC, 0), pFreq(kNP, 0);
  for (const Token& t : tokens) {
    cFreq[t.c]++;
    if (t.c >= 256) pFreq[bitLength(t.p)]++;
  }
  // A literal tree of one symbol may be sent as "no lengths, this symbol",
  // but libarchive rejects that form in some blocks (for example a last
  // block of one token) while other readers accept it. A second, unused
  // symbol makes it an ordinary two-symbol tree that every reader takes; it
  // stands three places away so the lengths also need two tree symbols.
  const Code first = makeCode(cFreq);
  if (first.single >= 0) cFreq[first.single >= 3 ? 0 : first.single + 3] = 1;
  const Code c = first.single >= 0 ? makeCode(cFreq) : first;
  w.put(16, static_cast<unsigned>(tokens.size()));
  const Code t = makeCode(countTFreq(c));
  if (t.single < 0) {
    writePtLengths(w, t, kTBits, 3);
  } else {
    w.put(kTBits, 0);
    w.put(kTBits, t.single);
  }
  writeCLengths(w, c, t);
  const Code p = makeCode(pFreq);
  if (p.single < 0) {
    writePtLengths(w, p, kPBits, -1);
  } else {
    w.put(kPBits, 0);
    w.put(kPBits, p.single);
  }
  for (const Token& t : tokens) {
    putSymbol(w, c, t.c);
    if (t.c >= 256) {
      const int bits = bitLength(t.p);
      putSymbol(w, p, bits);
      if (bits > 1) w.put(bits - 1, t.p & ((1u << (bits - 1)) - 1));
    }
  }
}

// Longest-match search over hash chains of 3-byte prefixes.
class MatchFinder {
 public:
  explicit MatchFinder(std::string_view data) : data_(data), prev_(data.size(), -1), head_(1 << 15, -1) {}

  void insert(std::size_t pos) {
    if (pos + kMinMatch > data_.size()) return;
    const unsigned h = hash(pos);
    prev_[pos] = head_[h];
    head_[h] = static_cast<std::int32_t>(pos);
  }

  // Best match at pos among earlier positions (pos itself not yet inserted).
  std::pair<int, int> find(std::size_t pos) const {
    int bestLen = 0, bestDist = 0;
    if (pos + kMinMatch > data_.size()) return {0, 0};
    const int maxLen = static_cast<int>(std::min<std::size_t>(kMaxMatch, data_.size() - pos));
    const unsigned char* d = reinterpret_cast<const unsigned char*>(data_.data());
    std::int32_t cand = head_[hash(pos)];
    for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain, cand = prev_[cand]) {
      const int dist = static_cast<int>(pos - cand);
      if (dist > kMaxDistance) break;
      if (d[cand + bestLen] != d[pos + bestLen]) continue;
      int len = 0;
      while (len < maxLen && d[cand + len] == d[pos + len]) ++len;
      if (len > bestLen) {
        bestLen = len;
        bestDist = dist;
        if (len == maxLen) break;
      }
    }
    if (bestLen < kMinMatch) return {0, 0};
    return {bestLen, bestDist};
  }

 private:
  unsigned hash(std::size_t pos) const {
    const unsigned char* d = reinterpret_cast<const unsigned char*>(data_.data()) + pos;
    return ((d[0] << 10) ^ (d[1] << 5) ^ d[2]) & 0x7FFF;
  }

  std::string_view data_;
  std::vector<std::int32_t> prev_;
  std::vector<std::int32_t> head_;
};

}  // namespace

std::vector<std::uint8_t> codeLengths(const std::vector<std::uint32_t>& freq) {
  return makeCode(freq).len;
}

std::string compressLh5(std::string_view data) {
  BitWriter w;
  MatchFinder finder(data);
  std::vector<Token> tokens;
  tokens.reserve(kBlockTokens);
  auto emit = [&](Token t) {
    tokens.push_back(t);
    if (tokens.size() == kBlockTokens) {
      sendBlock(w, tokens);
      tokens.clear();
    }
  };

  std::size_t pos = 0;
  auto [len, dist] = finder.find(0);
  while (pos < data.size()) {
    if (len >= kMinMatch) {
      // One step of lazy matching: a longer match at the next byte wins.
      finder.insert(pos);
      auto [nextLen, nextDist] = len < kMaxMatch ? finder.find(pos + 1) : std::pair<int, int>{0, 0};
      if (nextLen > len) {
        emit({static_cast<unsigned char>(data[pos]), 0});
        ++pos;
        len = nextLen;
        dist = nextDist;
        continue;
      }
      emit({static_cast<std::uint16_t>(256 + len - kMinMatch), static_cast<std::uint16_t>(dist - 1)});
      for (std::size_t k = 1; k < static_cast<std::size_t>(len); ++k) finder.insert(pos + k);
      pos += len;
    } else {
      finder.insert(pos);
      emit({static_cast<unsigned char>(data[pos]), 0});
      ++pos;
    }
    std::tie(len, dist) = finder.find(pos);
  }
  if (!tokens.empty()) sendBlock(w, tokens);
  return w.finish();
}

}  // namespace sv::lha
