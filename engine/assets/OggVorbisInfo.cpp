#include "engine/assets/OggVorbisInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace engine {
namespace {

using Span = std::span<const std::uint8_t>;

constexpr std::size_t kPageHeaderBytes = 27;
constexpr std::uint8_t kContinuedPacket = 0x01;
constexpr std::uint8_t kBeginsStream = 0x02;
constexpr std::uint8_t kEndsStream = 0x04;
constexpr std::size_t kIdentificationBytes = 30;
// How much further back each step of the search for the stream's last page reads.
constexpr std::uint64_t kScanStep = std::uint64_t{64} * 1024u;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256u; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        }
        table[i] = r;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting from 0,
// over the whole page with its own checksum field read as zero. Checking it keeps the search
// for the last page from taking an "OggS" inside compressed audio for a page.
std::uint32_t PageCrc(Span page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = (i >= 22 && i < 26) ? std::uint8_t{0} : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFFu];
    }
    return crc;
}

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t Le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

bool StartsWithCapture(Span bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

struct Page {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    Span lacing;
    Span body;
    std::size_t size = 0;  // header, lacing values and body
};

// Parses the page at the start of `bytes`: good when it is a whole page with a matching
// checksum, else an error saying what is wrong with it.
Result<> ParsePage(Span bytes, Page& page) {
    if (!StartsWithCapture(bytes)) {
        return Error("no \"OggS\" capture pattern");
    }
    if (bytes.size() < kPageHeaderBytes) {
        return Error("the page header is cut short (" + std::to_string(bytes.size()) + " of " +
                     std::to_string(kPageHeaderBytes) + " bytes)");
    }
    if (bytes[4] != 0) {
        return Error("Ogg version " + std::to_string(bytes[4]) + " is not supported (only 0)");
    }
    page.flags = bytes[5];
    if ((page.flags & ~(kContinuedPacket | kBeginsStream | kEndsStream)) != 0) {
        return Error("header type " + std::to_string(page.flags) + " has unknown flags");
    }
    page.granule = Le64(bytes.data() + 6);
    page.serial = Le32(bytes.data() + 14);
    const std::size_t segments = bytes[26];
    const std::size_t headerBytes = kPageHeaderBytes + segments;
    if (bytes.size() < headerBytes) {
        return Error("the segment table runs past the end of the file (" +
                     std::to_string(segments) + " lacing values declared, " +
                     std::to_string(bytes.size() - kPageHeaderBytes) + " bytes present)");
    }
    page.lacing = bytes.subspan(kPageHeaderBytes, segments);
    std::size_t bodyBytes = 0;
    for (const std::uint8_t lacing : page.lacing) {
        bodyBytes += lacing;
    }
    if (bytes.size() - headerBytes < bodyBytes) {
        return Error("the page runs past the end of the file (" + std::to_string(bodyBytes) +
                     " bytes declared, " + std::to_string(bytes.size() - headerBytes) +
                     " present)");
    }
    page.body = bytes.subspan(headerBytes, bodyBytes);
    page.size = headerBytes + bodyBytes;
    if (PageCrc(bytes.first(page.size)) != Le32(bytes.data() + 22)) {
        return Error("the page's CRC does not match its bytes (the file is damaged)");
    }
    return {};
}

bool ReadAt(std::istream& in, std::uint64_t offset, std::uint64_t count,
            std::vector<std::uint8_t>& out) {
    out.resize(count);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count)));
}

struct Identification {
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t longBlock = 0;  // samples in a long block
};

// The identification header after its packet type and "vorbis": version, channels, sample
// rate, three bitrates, the two block sizes as powers of two, and the framing bit.
Result<> CheckIdentification(Span packet, Identification& id) {
    const std::string where = "Vorbis identification header: ";
    if (packet.size() < kIdentificationBytes) {
        return Error(where + std::to_string(packet.size()) + " bytes, too short (" +
                     std::to_string(kIdentificationBytes) + " needed)");
    }
    if (const std::uint32_t version = Le32(packet.data() + 7); version != 0) {
        return Error(where + "version " + std::to_string(version) + " is not supported (only 0)");
    }
    id.channels = packet[11];
    id.sampleRate = Le32(packet.data() + 12);
    if (id.channels == 0) {
        return Error(where + "the channel count is 0");
    }
    if (id.sampleRate == 0) {
        return Error(where + "the sample rate is 0");
    }
    const unsigned shortBits = packet[28] & 0x0Fu;
    const unsigned longBits = static_cast<unsigned>(packet[28] >> 4);
    if (shortBits < 6 || longBits > 13 || shortBits > longBits) {
        return Error(where + "block sizes 2^" + std::to_string(shortBits) + " and 2^" +
                     std::to_string(longBits) + " are not valid (64 to 8192, the short one first)");
    }
    id.longBlock = 1u << longBits;
    if ((packet[29] & 1u) == 0) {
        return Error(where + "the framing bit is not set");
    }
    return {};
}

}  // namespace

Result<OggVorbisInfo> OggVorbisInfo::Read(std::istream& in, std::uint64_t fileBytes) {
    const auto fail = [&](std::string why) -> Result<OggVorbisInfo> {
        return Error(std::move(why));
    };

    std::vector<std::uint8_t> head;
    if (!ReadAt(in, 0, std::min(fileBytes, kMaxPageBytes), head)) {
        return fail("cannot read the file");
    }
    if (!StartsWithCapture(head)) {
        return fail("not an Ogg file (no \"OggS\" page at the start)");
    }
    Page first;
    if (const Result<> page = ParsePage(head, first); !page) {
        return fail("first page: " + page.error());
    }
    if ((first.flags & kBeginsStream) == 0 || (first.flags & kContinuedPacket) != 0) {
        return fail("first page: it does not begin a stream (no beginning-of-stream flag)");
    }

    // The identification header is the stream's first packet, alone on the first page.
    std::size_t packetBytes = 0;
    bool packetEnds = false;
    for (const std::uint8_t lacing : first.lacing) {
        packetBytes += lacing;
        if (lacing < 255) {
            packetEnds = true;
            break;
        }
    }
    const Span packet = first.body.first(packetBytes);
    if (packet.size() < 7 || std::memcmp(packet.data(), "\x01vorbis", 7) != 0) {
        return fail(
            "not an Ogg Vorbis file (the stream's first packet is not a Vorbis identification "
            "header)");
    }
    if (!packetEnds) {
        return fail("Vorbis identification header: it does not end on the first page");
    }
    Identification id;
    if (const Result<> header = CheckIdentification(packet, id); !header) {
        return fail(header.error());
    }

    // The last page of this stream, searched for from the end of the file backwards: other
    // streams' pages or stray bytes may follow it. A page is at most kMaxPageBytes long, so
    // each step reads that much past the part it searches.
    Page last;
    std::uint64_t lastAt = 0;
    bool found = false;
    std::vector<std::uint8_t> window;
    std::uint64_t limit = fileBytes;  // pages starting before this are still to be searched
    while (!found && limit > first.size) {
        const std::uint64_t begin = limit - std::min<std::uint64_t>(limit - first.size, kScanStep);
        const std::uint64_t end = std::min(fileBytes, limit + kMaxPageBytes);
        if (!ReadAt(in, begin, end - begin, window)) {
            return fail("cannot read the file at byte " + std::to_string(begin));
        }
        for (std::uint64_t at = limit; at-- > begin;) {
            const Span rest = Span(window).subspan(at - begin);
            Page page;
            if (StartsWithCapture(rest) && ParsePage(rest, page).ok() &&
                page.serial == first.serial) {
                last = page;
                lastAt = at;
                found = true;
                break;
            }
        }
        limit = begin;
    }
    if (!found) {
        return fail(
            "no end page: no page of the stream follows its first (the file may be cut "
            "short)");
    }
    if ((last.flags & kEndsStream) == 0) {
        return fail("the stream's last page (at byte " + std::to_string(lastAt) +
                    ") is not marked as its end (the file may be cut short)");
    }
    const std::string where = "end page (at byte " + std::to_string(lastAt) + "): ";
    if (last.granule == std::numeric_limits<std::uint64_t>::max()) {
        return fail(where + "no granule position (-1)");
    }
    if (last.granule > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return fail(where + "the granule position " +
                    std::to_string(static_cast<std::int64_t>(last.granule)) + " is negative");
    }
    // Each audio packet takes at least a byte and gives at most half a long block of samples.
    const std::uint64_t perByte = id.longBlock / 2u;
    const std::uint64_t most = fileBytes > std::numeric_limits<std::uint64_t>::max() / perByte
                                   ? std::numeric_limits<std::uint64_t>::max()
                                   : fileBytes * perByte;
    if (last.granule > most) {
        return fail(where + "the granule position " + std::to_string(last.granule) +
                    " is more samples than " + std::to_string(fileBytes) +
                    " bytes of Vorbis audio can hold");
    }
    return OggVorbisInfo(id.channels, id.sampleRate, last.granule);
}

}  // namespace engine
