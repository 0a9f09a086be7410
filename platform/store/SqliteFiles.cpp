/*
 * Parses SQLite's database, write-ahead log and rollback journal files straight from their bytes,
 * without opening them through SQLite. parseDatabaseHeader() works on bytes already in memory;
 * readLog() and readJournal() read from a RegularFile and answer with a state plus the fields they
 * got to. All three take the identity from page 1 through identityOf(), so the values found in a
 * database, its log and its journal can be compared. Nothing is kept between calls.
 */
#include "platform/store/SqliteFiles.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessary::sqlite_files {

namespace {

using Read = RegularFile::Read;

// Each byte is widened before the shift: an unsigned char alone would become a signed int, and a
// byte of 0x80 or more moved up 24 bits would reach its sign bit.
std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}
std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]};
}

// Clearing the lowest set bit leaves zero only for a power of two: 4096 & 4095 is 0, but 1536 &
// 1535 is 1024. Zero would pass that test too, so low must be at least 1.
bool isPowerOfTwoBetween(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

constexpr std::size_t kIdentityAt = 68;

// The log's running checksum: pairs of 32-bit words in the byte order the log's magic names.
struct LogChecksum {
    bool bigEndian = false;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    // The sums wrap at 32 bits and carry on from one call to the next. Bytes after the last whole
    // group of 8 are not counted, so sizes must be multiples of 8, as 24, 8 and the page sizes
    // are.
    void add(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const auto x0 = bigEndian ? bigEndian32(data + i) : littleEndian32(data + i);
            const auto x1 = bigEndian ? bigEndian32(data + i + 4) : littleEndian32(data + i + 4);
            s1 += x0 + s2;
            s2 += x1 + s1;
        }
    }
    // The stored sums are big-endian, whichever byte order the words were summed in.
    bool matches(const unsigned char* stored) const {
        return bigEndian32(stored) == s1 && bigEndian32(stored + 4) == s2;
    }
};

constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

constexpr std::array<unsigned char, 8> kJournalMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeaderFields = 28;

}  // namespace

std::optional<DatabaseHeader> parseDatabaseHeader(std::span<const unsigned char> bytes) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (bytes.size() < kDatabaseHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    DatabaseHeader header;
    // The field has 16 bits, too few for 65536, which is therefore written as 1. Bytes 0x10 0x00
    // give 4096.
    const std::uint32_t size = std::uint32_t{bytes[16]} << 8 | bytes[17];
    header.pageSize = size == 1 ? 65536 : size;
    if (!isPowerOfTwoBetween(header.pageSize, 512, 65536)) return std::nullopt;
    header.keepsLog = bytes[18] == 2 && bytes[19] == 2;
    header.identity = identityOf(bytes);
    return header;
}

std::uint32_t identityOf(std::span<const unsigned char> firstPage) {
    return firstPage.size() >= kIdentityAt + 4 ? bigEndian32(firstPage.data() + kIdentityAt) : 0;
}

LogContents readLog(const RegularFile& file) {
    LogContents log;
    std::array<unsigned char, kLogHeaderBytes> header{};
    const Read got = file.readAt(0, header);
    if (got != Read::ok) {
        log.state = got == Read::failed ? LogContents::State::unreadable : LogContents::State::invalid;
        return log;
    }
    const std::uint32_t magic = bigEndian32(header.data());
    // Filled in before it is checked, so with the state invalid it may be any number.
    log.pageSize = bigEndian32(header.data() + 8);
    if ((magic & ~1u) != kLogMagic || bigEndian32(header.data() + 4) != kLogVersion ||
        !isPowerOfTwoBetween(log.pageSize, 512, 65536))
        return log;
    LogChecksum sum;
    sum.bigEndian = (magic & 1u) != 0;
    // The header's last 8 bytes hold the sum of its first 24. The frames' sums then run on from
    // this one.
    sum.add(header.data(), 24);
    if (!sum.matches(header.data() + 24)) return log;
    log.state = LogContents::State::valid;

    // Frame by frame, as SQLite's recovery goes: each must carry the header's salts and
    // continue the checksum; the first that does not ends the log.
    std::vector<unsigned char> frame(kFrameHeaderBytes + log.pageSize);
    std::vector<std::uint32_t> pending;  // identities since the last commit
    std::uint64_t offset = kLogHeaderBytes;
    // With 4096-byte pages a frame takes 4120 bytes, so frame 1 starts at 32 and frame 2 at 4152.
    // Counting from 1 makes index the number of frames read so far.
    for (std::uint64_t index = 1;; ++index, offset += frame.size()) {
        const Read read = file.readAt(offset, frame);
        if (read == Read::failed) {
            log.state = LogContents::State::unreadable;
            return log;
        }
        if (read == Read::end) break;
        const unsigned char* head = frame.data();
        const std::uint32_t page = bigEndian32(head);
        if (page == 0 || std::memcmp(head + 8, header.data() + 16, 8) != 0) break;
        LogChecksum next = sum;
        // Of the frame's header only the page number and commit size are summed, then the page.
        // The salts were compared above.
        next.add(head, 8);
        next.add(head + kFrameHeaderBytes, log.pageSize);
        if (!next.matches(head + 16)) break;
        sum = next;
        if (page == 1) {
            const auto identity = identityOf({head + kFrameHeaderBytes, log.pageSize});
            if (pending.empty() || pending.back() != identity) pending.push_back(identity);
        }
        // Identities reach the result only here, so those of an unfinished transaction are
        // dropped. If page 1 holds 7 in one commit, then 7 and 9 in the next, the result is 7, 9:
        // the second 7 continues a run.
        if (bigEndian32(head + 4) != 0) {  // this frame ends a commit
            log.committedFrames = index;
            for (const auto identity : pending)
                if (log.firstPageIdentities.empty() || log.firstPageIdentities.back() != identity)
                    log.firstPageIdentities.push_back(identity);
            pending.clear();
        }
    }
    return log;
}

JournalContents readJournal(const RegularFile& file) {
    JournalContents journal;
    std::array<unsigned char, kJournalHeaderFields> header{};
    const Read got = file.readAt(0, header);
    if (got == Read::failed) {
        journal.state = JournalContents::State::unreadable;
        return journal;
    }
    // A journal shorter than its header's fields is read as SQLite would: the bytes it has,
    // then zeros.
    if (got == Read::end) {
        std::fill(header.begin(), header.end(), 0);
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), header.size()));
        if (file.readAt(0, std::span(header).first(size)) == Read::failed) {
            journal.state = JournalContents::State::unreadable;
            return journal;
        }
    }
    const bool sealed = std::equal(kJournalMagic.begin(), kJournalMagic.end(), header.begin());
    journal.records = bigEndian32(header.data() + 8);
    const std::uint32_t nonce = bigEndian32(header.data() + 12);
    journal.originalPages = bigEndian32(header.data() + 16);
    journal.sectorSize = bigEndian32(header.data() + 20);
    journal.pageSize = bigEndian32(header.data() + 24);
    const bool sane = got == Read::ok && isPowerOfTwoBetween(journal.pageSize, 512, 65536) &&
                      isPowerOfTwoBetween(journal.sectorSize, 32, 65536);
    // The header takes up a whole sector and records start after it, so a 512-byte journal with
    // 512-byte sectors holds none. This is set before the state is chosen, so a cold journal can
    // have it too.
    journal.headerOnly = sane && file.size() <= journal.sectorSize;
    if (header[0] == 0) {
        journal.state = JournalContents::State::cold;
        return journal;
    }
    if (!sealed || !sane) return journal;
    journal.state = JournalContents::State::valid;

    // The first record: page number, the page as it was, and its checksum (the nonce plus
    // every 200th byte of the page, counted from its end).
    std::vector<unsigned char> record(4 + journal.pageSize + 4);
    const Read read = file.readAt(journal.sectorSize, record);
    if (read == Read::failed) {
        journal.state = JournalContents::State::unreadable;
        return journal;
    }
    // A first record that is cut short or holds another page leaves the journal valid, with no
    // identity.
    if (read == Read::end || bigEndian32(record.data()) != 1) return journal;
    const unsigned char* page = record.data() + 4;
    std::uint32_t checksum = nonce;
    // For a 512-byte page this adds bytes 312 and 112, then stops at -88. The index must be
    // signed, or it would wrap instead of going below zero.
    for (auto i = static_cast<std::int64_t>(journal.pageSize) - 200; i > 0; i -= 200) checksum += page[i];
    if (checksum == bigEndian32(page + journal.pageSize))
        journal.firstPageIdentity = identityOf({page, journal.pageSize});
    return journal;
}

}  // namespace tessary::sqlite_files
