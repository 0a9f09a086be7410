// A sound word list with any bytes beside it as its write-ahead log and its rollback journal,
// opened as the app opens it. Nothing may crash, and when the side files are judged not the
// list's own, the open must fail and leave every file in the folder byte for byte as it was.
//
// The first byte chooses the list (a sound one, an empty one, none) and how the side files are
// made: from the input's bytes as they are, or forged from it with the checksums, salts and
// page records SQLite checks made right, so that the frames and records reach SQLite's
// recovery and the identity rules (some carrying the list's own identity, some another's).
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/OpenWordStore.h"
#include "platform/store/SideFileCheck.h"
#include "tests/support/VirtualClock.h"

using namespace tessary;
namespace fs = std::filesystem;

namespace {

struct Template {
    fs::path folder;
    std::string list;  // a sound list of three words, closed cleanly
    std::uint32_t pageSize = 4096;
    std::uint32_t identity = 0;
};

std::uint32_t be32(const std::string& s, std::size_t at) {
    return std::uint32_t{static_cast<unsigned char>(s[at])} << 24 |
           std::uint32_t{static_cast<unsigned char>(s[at + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(s[at + 2])} << 8 | static_cast<unsigned char>(s[at + 3]);
}
void put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

std::string readAll(const fs::path& file) {
    std::string bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}
void writeAll(const fs::path& file, const std::string& bytes) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

const Template& theTemplate() {
    static const Template made = [] {
        Template t;
        char name[] = "/tmp/fuzz-store-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        t.folder = name;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(theTemplate().folder, ec);
        });
        const fs::path list = t.folder / "template.sqlite3";
        {
            VirtualClock clock;
            auto store = openWordStore(list, clock);
            if (!store) std::abort();
            for (const char* key : {"a", "b", "c"})
                store->add(Word(key, std::string("name ") + key, "eg", "(n)", "vi", "en", "kr", "jp", "cn", "/uk/",
                                "/us/", std::string(3000, 'U'), std::string(3000, 'S')));
        }
        t.list = readAll(list);
        if (t.list.size() < 100) std::abort();
        const std::uint32_t size =
            std::uint32_t{static_cast<unsigned char>(t.list[16])} << 8 | static_cast<unsigned char>(t.list[17]);
        t.pageSize = size == 1 ? 65536 : size;
        t.identity = be32(t.list, 68);
        fs::remove(list);
        return t;
    }();
    return made;
}

// The input, read a byte at a time; zeros once it runs out.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint32_t word() { return std::uint32_t{byte()} << 24 | std::uint32_t{byte()} << 16 | byte() << 8 | byte(); }
    bool done() const { return at >= size; }
    std::string rest(std::size_t most) {
        const std::size_t n = std::min(most, size - std::min(size, at));
        std::string out(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return out;
    }
};

// The page of the template list, or zeros past its end.
std::string templatePage(std::uint32_t page) {
    const Template& t = theTemplate();
    std::string bytes(t.pageSize, '\0');
    const std::size_t from = static_cast<std::size_t>(page - 1) * t.pageSize;
    if (from < t.list.size()) bytes = t.list.substr(from, t.pageSize);
    bytes.resize(t.pageSize, '\0');
    return bytes;
}

// A page from the input: one of the list's own, with a few bytes changed, and for page 1 an
// identity that is the list's or another.
std::string forgedPage(Input& in, std::uint32_t page) {
    std::string bytes = templatePage(page);
    for (int i = in.byte() % 4; i > 0; --i) {
        const std::size_t at = (std::size_t{in.byte()} << 8 | in.byte()) % bytes.size();
        bytes[at] = static_cast<char>(in.byte());
    }
    if (page == 1) {
        const std::uint8_t which = in.byte();
        put32(bytes, 68, which < 160 ? theTemplate().identity : which < 200 ? 0 : which);
    }
    return bytes;
}

struct Checksum {
    bool big;
    std::uint32_t s1 = 0, s2 = 0;
    void add(const std::string& s, std::size_t from, std::size_t n) {
        for (std::size_t i = from; i + 8 <= from + n; i += 8) {
            auto word = [&](std::size_t at) {
                return big ? be32(s, at)
                           : std::uint32_t{static_cast<unsigned char>(s[at + 3])} << 24 |
                                 std::uint32_t{static_cast<unsigned char>(s[at + 2])} << 16 |
                                 std::uint32_t{static_cast<unsigned char>(s[at + 1])} << 8 |
                                 static_cast<unsigned char>(s[at]);
            };
            s1 += word(i) + s2;
            s2 += word(i + 4) + s1;
        }
    }
};

// A log SQLite's recovery accepts frame by frame until the input says otherwise.
std::string forgedLog(Input& in) {
    const Template& t = theTemplate();
    const std::uint32_t pages = static_cast<std::uint32_t>(t.list.size() / t.pageSize) + 2;
    std::string log(32, '\0');
    const std::uint8_t shape = in.byte();
    put32(log, 0, 0x377f0682 | (shape & 1));
    put32(log, 4, 3007000);
    put32(log, 8, shape & 2 ? t.pageSize * 2 : t.pageSize);
    put32(log, 12, in.word());
    put32(log, 16, in.word());
    put32(log, 20, in.word());
    Checksum sum{(shape & 1) != 0};
    sum.add(log, 0, 24);
    put32(log, 24, sum.s1);
    put32(log, 28, sum.s2);
    for (int frames = 0; frames < 12 && !in.done(); ++frames) {
        const std::uint8_t kind = in.byte();
        const std::uint32_t page = 1 + kind % pages;
        std::string frame(24, '\0');
        put32(frame, 0, page);
        put32(frame, 4, kind & 0x80 ? pages - 1 : 0);
        frame.replace(8, 8, log, 16, 8);
        if (kind == 0x7f) frame[8] ^= 1;  // salts of another log: the log ends here
        frame += forgedPage(in, page);
        Checksum next = sum;
        next.add(frame, 0, 8);
        next.add(frame, 24, t.pageSize);
        put32(frame, 16, next.s1);
        put32(frame, 20, next.s2);
        sum = next;
        log += frame;
    }
    return log;
}

// A hot journal with a sound header, and a first record of page 1 (the list's own, or not).
std::string forgedJournal(Input& in) {
    const Template& t = theTemplate();
    const std::uint8_t shape = in.byte();
    const std::uint32_t sector = shape & 1 ? 512 : 4096;
    std::string journal(sector, '\0');
    static constexpr unsigned char kMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    journal.replace(0, 8, reinterpret_cast<const char*>(kMagic), 8);
    put32(journal, 8, shape & 2 ? 0 : shape & 4 ? 0xffffffff : 1);
    const std::uint32_t nonce = in.word();
    put32(journal, 12, nonce);
    put32(journal, 16, shape & 8 ? 0 : static_cast<std::uint32_t>(t.list.size() / t.pageSize));
    put32(journal, 20, sector);
    put32(journal, 24, t.pageSize);
    if (shape & 16) return journal;  // the header alone
    std::string record(4, '\0');
    put32(record, 0, shape & 32 ? 2 : 1);
    const std::string page = forgedPage(in, 1);
    record += page;
    std::uint32_t checksum = nonce;
    for (auto i = static_cast<std::int64_t>(t.pageSize) - 200; i > 0; i -= 200)
        checksum += static_cast<unsigned char>(page[static_cast<std::size_t>(i)]);
    record += std::string(4, '\0');
    put32(record, 4 + t.pageSize, shape & 64 ? checksum + 1 : checksum);
    return journal + record;
}

std::map<std::string, std::string> everyFile(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = readAll(entry.path());
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Template& t = theTemplate();
    const fs::path folder = t.folder / "run";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directory(folder);
    const fs::path list = folder / "remember.sqlite3";

    Input in{data, size};
    const std::uint8_t how = in.byte();
    switch (how & 3) {
        case 0:
        case 1:
            writeAll(list, t.list);
            break;
        case 2:
            writeAll(list, "");
            break;
        default:
            break;  // no list
    }
    if (how & 4) writeAll(fs::path(list.string() + "-wal"), how & 16 ? forgedLog(in) : in.rest(in.byte() * 64));
    if (how & 8) writeAll(fs::path(list.string() + "-journal"), how & 32 ? forgedJournal(in) : in.rest(size));

    const auto before = everyFile(folder);
    const auto stray = straySideFile(list);
    VirtualClock clock;
    std::string why;
    auto store = openWordStore(list, clock, &why);
    if (stray) {
        if (store || why != *stray) std::abort();
        if (everyFile(folder) != before) std::abort();  // a stray side file, or the list, was touched
    } else if (store) {
        (void)store->all().count();
    }
    return 0;
}
