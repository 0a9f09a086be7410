#include "core/CatalogueSkimmer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <optional>

#include "core/Word.h"

namespace tessary {

namespace {

// Longer than any catalogue key, even with every character written as an escape: a longer
// string is never one.
constexpr std::size_t kLongestKey = 16 * 6;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A key as the parser will read it, when it is plain ASCII; catalogue keys are.
std::optional<std::string> asciiKey(std::string_view raw) {
    std::string key;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            key.push_back(raw[i]);
            continue;
        }
        if (++i >= raw.size()) return std::nullopt;
        switch (raw[i]) {
            case '"':
            case '\\':
            case '/':
                key.push_back(raw[i]);
                break;
            case 'b':
                key.push_back('\b');
                break;
            case 'f':
                key.push_back('\f');
                break;
            case 'n':
                key.push_back('\n');
                break;
            case 'r':
                key.push_back('\r');
                break;
            case 't':
                key.push_back('\t');
                break;
            case 'u': {
                if (raw.size() - i < 5) return std::nullopt;
                int value = 0;
                for (std::size_t k = 1; k <= 4; ++k) {
                    const int digit = hexValue(raw[i + k]);
                    if (digit < 0) return std::nullopt;
                    value = value * 16 + digit;
                }
                if (value >= 0x80) return std::nullopt;
                key.push_back(static_cast<char>(value));
                i += 4;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return key;
}

bool isRecordingKey(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) {
        const std::optional<Word::Field> field = fieldForCatalogueKey(raw);
        return field && isRecording(*field);
    }
    const auto key = asciiKey(raw);
    if (!key) return false;
    const std::optional<Word::Field> field = fieldForCatalogueKey(*key);
    return field && isRecording(*field);
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Finds the first quote or backslash from p (or end), noting whether any byte before it is
// a control character or outside ASCII. One pass, sixteen bytes at a time where the processor
// allows (SSE2 always is on x86-64): a recording is tens of kilobytes.
const char* scanRecording(const char* p, const char* end, bool& printable) {
    bool seenOther = false;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    __m128i other = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int stops =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (stops != 0) break;  // the bytes before the stop are looked at one by one below
        // Signed, as above.
        other = _mm_or_si128(other, _mm_cmplt_epi8(bytes, space));
    }
    if (_mm_movemask_epi8(other) != 0) seenOther = true;
#endif
    for (; p < end && *p != '"' && *p != '\\'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        seenOther = seenOther || byte < 0x20 || byte >= 0x80;
    }
    if (seenOther) printable = false;
    return p;
}

}  // namespace

void CatalogueSkimmer::feed(std::string_view piece) {
    const char* const begin = piece.data();
    pieceBegin_ = begin;
    const char* const end = begin + piece.size();
    const auto at = [&](const char* p) { return consumed_ + static_cast<std::size_t>(p - begin); };
    const char* p = begin;
    const char* run = begin;  // the start of the bytes still to keep
    if (state_ == State::inRecording) {
        p = skipRecording(p, end);
        run = p;
        if (p < end) ++p;  // past the closing quote, which is kept
    }
    while (p < end) {
        const char c = *p;
        if (state_ == State::inString) {
            if (escaped_) {
                escaped_ = false;
                collect(p, p + 1);
                ++p;
                continue;
            }
            // Up to the next quote or backslash at once: strings are most of the texts.
            const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
            const char* stop = quote ? quote : end;
            if (const auto* backslash =
                    static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(stop - p))))
                stop = backslash;
            collect(p, stop);
            p = stop;
            if (p == end) break;
            if (*p == '\\') {
                escaped_ = true;
                collect(p, p + 1);
            } else {
                state_ = State::between;
                tokenIsString_ = true;
            }
            ++p;
            continue;
        }
        // Between tokens.
        const auto keptAt = [&](const char* q) { return keptBase_ + kept_.size() + static_cast<std::size_t>(q - run); };
        if (c == '"') {
            if (depth_ == 1) notEntry();  // a string in the root array
            if (recordingNext_ && depth_ == 2) {
                // An entry's recording: its opening quote is kept, its text is not.
                keep(run, p + 1);
                SkimmedRecording recording;
                recording.offset = at(p + 1);
                recordings_.push_back(recording);
                recordingEscapes_ = false;
                state_ = State::inRecording;
                recordingNext_ = false;
                tokenIsString_ = false;
                p = skipRecording(p + 1, end);
                run = p;  // from the closing quote on, if the recording ended in this piece
                if (p < end) ++p;
                continue;
            }
            state_ = State::inString;
            token_.clear();
            tokenTooLong_ = false;
            recordingNext_ = false;
        } else if (c == ':') {
            recordingNext_ = tokenIsString_ && !tokenTooLong_ && isRecordingKey(token_);
            tokenIsString_ = false;
        } else if (!isWhiteSpace(c)) {
            recordingNext_ = false;
            tokenIsString_ = false;
            if (depth_ <= 1) frameByte(c, keptAt(p));
            if (c == '[' || c == '{') {
                ++depth_;
            } else if (c == ']' || c == '}') {
                --depth_;
                if (depth_ == 1 && c == '}' && frame_ == Frame::inEntry) {
                    entries_.push_back({entryStart_, keptAt(p + 1)});
                    frame_ = Frame::afterEntry;
                }
            }
        }
        ++p;
    }
    if (state_ != State::inRecording) keep(run, end);
    consumed_ += piece.size();
}

void CatalogueSkimmer::discardKept(std::size_t upTo) {
    if (upTo <= keptBase_) return;
    const std::size_t n = std::min(upTo - keptBase_, kept_.size());
    kept_.erase(0, n);
    keptBase_ += n;
}

void CatalogueSkimmer::collect(const char* from, const char* to) {
    if (tokenTooLong_) return;
    const auto n = static_cast<std::size_t>(to - from);
    if (token_.size() + n > kLongestKey)
        tokenTooLong_ = true;
    else
        token_.append(from, n);
}

// The root array's own bytes: its brackets, the commas between entries, and where each entry
// begins. Anything else there (a text, a number, a nested array, a missing comma) makes the
// document one to be read whole, which the parser then judges.
void CatalogueSkimmer::frameByte(char c, std::size_t keptAt) {
    switch (frame_) {
        case Frame::start:
            frame_ = c == '[' ? Frame::open : Frame::other;
            return;
        case Frame::open:
        case Frame::afterComma:
            if (c == '{') {
                entryStart_ = keptAt;
                frame_ = Frame::inEntry;
            } else if (c == ']' && frame_ == Frame::open) {
                frame_ = Frame::closed;
            } else {
                frame_ = Frame::other;
            }
            return;
        case Frame::afterEntry:
            frame_ = c == ',' ? Frame::afterComma : c == ']' ? Frame::closed : Frame::other;
            return;
        case Frame::inEntry:  // only its closing brace comes here, at depth 2
            return;
        case Frame::closed:
        case Frame::other:
            frame_ = Frame::other;
            return;
    }
}

void CatalogueSkimmer::notEntry() {
    frame_ = Frame::other;
}

const char* CatalogueSkimmer::skipRecording(const char* p, const char* end) {
    SkimmedRecording& recording = recordings_.back();
    // Where the recording's text ends in this piece: its closing quote, or the piece's end.
    const char* close = nullptr;
    if (!escaped_ && !recordingEscapes_) {
        // The usual case: no backslash, so the next quote closes it.
        const char* stop = scanRecording(p, end, recording.plain);
        if (stop == end) return end;
        if (*stop == '"') {
            close = stop;
        } else {
            recording.plain = false;
            recordingEscapes_ = true;
            p = stop;
        }
    }
    // With escapes: byte by byte, as a quote may be escaped.
    for (; !close && p < end; ++p) {
        if (escaped_)
            escaped_ = false;
        else if (*p == '\\')
            escaped_ = true;
        else if (*p == '"')
            close = p;
    }
    if (!close) return end;
    recording.length = consumed_ + static_cast<std::size_t>(close - pieceBegin_) - recording.offset;
    state_ = State::between;
    return close;  // kept from here: the stand-in's closing quote
}

SkimmedCatalogue CatalogueSkimmer::finish() {
    SkimmedCatalogue skimmed;
    skimmed.wholeSize = consumed_;
    skimmed.recordings = std::move(recordings_);
    if (state_ == State::inRecording && !skimmed.recordings.empty()) skimmed.recordings.pop_back();  // cut short
    skimmed.text = std::make_shared<StringTextSource>(kept_);
    kept_.clear();
    kept_.shrink_to_fit();
    return skimmed;
}

}  // namespace tessary
