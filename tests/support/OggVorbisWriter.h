#pragma once

// Ogg Vorbis files built by hand: pages with their checksums, the three Vorbis headers, and
// audio packets that decode to silence, so that a real decoder plays the result with no
// encoder involved. Tests change the pages before writing them to make broken files.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::testing {

using OggBytes = std::vector<std::uint8_t>;

// Ogg's page checksum (polynomial 0x04C11DB7, not reflected, from 0), over a page whose
// checksum field is still zero.
inline std::uint32_t OggCrc(const OggBytes& page) {
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : page) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

struct OggPage {
    static constexpr std::uint8_t kContinued = 1;
    static constexpr std::uint8_t kFirst = 2;
    static constexpr std::uint8_t kLast = 4;

    std::uint8_t version = 0;
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0x486D;
    std::uint32_t sequence = 0;
    std::vector<OggBytes> packets;  // each ends on this page, unless lastPacketContinues
    // The last packet (a multiple of 255 bytes) gets no closing lacing value.
    bool lastPacketContinues = false;
    bool badCrc = false;
};

// The low `bytes` bytes of `value` (at most 8), least significant first.
inline void PutLE(OggBytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline OggBytes WriteOggPage(const OggPage& page) {
    OggBytes lacing;
    OggBytes body;
    for (std::size_t i = 0; i < page.packets.size(); ++i) {
        const OggBytes& packet = page.packets[i];
        lacing.insert(lacing.end(), packet.size() / 255, std::uint8_t{255});
        if (!(page.lastPacketContinues && i + 1 == page.packets.size())) {
            lacing.push_back(static_cast<std::uint8_t>(packet.size() % 255));
        }
        body.insert(body.end(), packet.begin(), packet.end());
    }
    OggBytes out = {'O', 'g', 'g', 'S', page.version, page.flags};
    PutLE(out, page.granule, 8);
    PutLE(out, page.serial, 4);
    PutLE(out, page.sequence, 4);
    PutLE(out, 0, 4);  // checksum, filled in below
    out.push_back(static_cast<std::uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
    const std::uint32_t crc = OggCrc(out) ^ (page.badCrc ? 1u : 0u);
    for (int i = 0; i < 4; ++i) {
        out[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return out;
}

inline OggBytes WriteOggPages(const std::vector<OggPage>& pages) {
    OggBytes out;
    for (const OggPage& page : pages) {
        const OggBytes bytes = WriteOggPage(page);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Vorbis's bit packing: least significant bit first.
class VorbisBits {
public:
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (bit_ == 0) {
                bytes_.push_back(0);
            }
            if (((value >> i) & 1u) != 0) {
                bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1u << bit_));
            }
            bit_ = (bit_ + 1) % 8;
        }
    }
    [[nodiscard]] const OggBytes& bytes() const { return bytes_; }

private:
    OggBytes bytes_;
    int bit_ = 0;
};

struct VorbisStream {
    std::uint8_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint64_t samples = 0;   // per channel: the end page's granule position
    std::uint8_t blockBits = 8;  // both block sizes are 2^blockBits samples
    std::uint32_t serial = 0x486D;
    std::size_t packetsPerPage = 32;
};

inline OggBytes VorbisIdentification(std::uint8_t channels, std::uint32_t sampleRate,
                                     std::uint8_t shortBits, std::uint8_t longBits) {
    OggBytes out = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLE(out, 0, 4);  // version
    out.push_back(channels);
    PutLE(out, sampleRate, 4);
    for (int i = 0; i < 3; ++i) {
        PutLE(out, 0, 4);  // maximum, nominal and minimum bitrates: unset
    }
    out.push_back(static_cast<std::uint8_t>(shortBits | (longBits << 4)));
    out.push_back(1);  // framing bit
    return out;
}

inline OggBytes VorbisComment() {
    OggBytes out = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const char vendor[] = "hollowmere test";
    PutLE(out, sizeof(vendor) - 1, 4);
    out.insert(out.end(), vendor, vendor + sizeof(vendor) - 1);
    PutLE(out, 0, 4);  // no comments
    out.push_back(1);  // framing bit
    return out;
}

// The smallest setup that decodes: one two-entry codebook, one floor of type 1 without
// partitions, one empty residue, one mapping and one short-block mode. An audio packet that
// marks every channel's floor unused then decodes to silence.
inline OggBytes VorbisSilentSetup() {
    VorbisBits bits;
    bits.Put(0, 8);  // one codebook
    bits.Put(0x564342, 24);
    bits.Put(1, 16);  // dimensions
    bits.Put(2, 24);  // entries
    bits.Put(0, 1);   // not ordered
    bits.Put(0, 1);   // not sparse
    bits.Put(0, 5);   // both entries one bit long
    bits.Put(0, 5);
    bits.Put(0, 4);  // no lookup table
    bits.Put(0, 6);  // one time-domain transform, type 0
    bits.Put(0, 16);
    bits.Put(0, 6);  // one floor, type 1: no partitions, multiplier 1, 8 range bits
    bits.Put(1, 16);
    bits.Put(0, 5);
    bits.Put(0, 2);
    bits.Put(8, 4);
    bits.Put(0, 6);  // one residue, type 0, covering nothing, one classification
    bits.Put(0, 16);
    bits.Put(0, 24);
    bits.Put(0, 24);
    bits.Put(0, 24);
    bits.Put(0, 6);
    bits.Put(0, 8);
    bits.Put(0, 3);  // no cascade
    bits.Put(0, 1);
    bits.Put(0, 6);  // one mapping, type 0: one submap, no coupling
    bits.Put(0, 16);
    bits.Put(0, 1);
    bits.Put(0, 1);
    bits.Put(0, 2);
    bits.Put(0, 8);
    bits.Put(0, 8);  // floor 0
    bits.Put(0, 8);  // residue 0
    bits.Put(0, 6);  // one mode: short blocks, window and transform 0, mapping 0
    bits.Put(0, 1);
    bits.Put(0, 16);
    bits.Put(0, 16);
    bits.Put(0, 8);
    bits.Put(1, 1);  // framing bit
    OggBytes out = {5, 'v', 'o', 'r', 'b', 'i', 's'};
    out.reserve(out.size() + bits.bytes().size());
    out.insert(out.end(), bits.bytes().begin(), bits.bytes().end());
    return out;
}

// The pages of a whole stream: the identification header alone on the first page, the
// comment and setup headers on the second, then silent audio packets. Each audio packet after
// the first gives half a block of samples; the end page's granule position trims the rest.
inline std::vector<OggPage> VorbisPages(const VorbisStream& stream) {
    std::vector<OggPage> pages(2);
    pages[0].flags = OggPage::kFirst;
    pages[0].packets = {VorbisIdentification(stream.channels, stream.sampleRate, stream.blockBits,
                                             stream.blockBits)};
    pages[1].packets = {VorbisComment(), VorbisSilentSetup()};
    const std::uint64_t half = (std::uint64_t{1} << stream.blockBits) / 2u;
    const std::uint64_t packets = stream.samples == 0 ? 0 : (stream.samples + half - 1) / half + 1;
    // A packet type bit, then one "floor unused" bit per channel.
    const OggBytes silent((1u + stream.channels + 7u) / 8u, std::uint8_t{0});
    for (std::uint64_t done = 0; done < packets;) {
        OggPage page;
        const std::uint64_t count = std::min<std::uint64_t>(stream.packetsPerPage, packets - done);
        page.packets.assign(static_cast<std::size_t>(count), silent);
        done += count;
        page.granule = std::min(stream.samples, (done - 1) * half);
        pages.push_back(page);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].serial = stream.serial;
        pages[i].sequence = static_cast<std::uint32_t>(i);
    }
    pages.back().flags = static_cast<std::uint8_t>(pages.back().flags | OggPage::kLast);
    pages.back().granule = stream.samples;
    return pages;
}

inline OggBytes WriteVorbis(const VorbisStream& stream) {
    return WriteOggPages(VorbisPages(stream));
}

}  // namespace engine::testing
