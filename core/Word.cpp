/*
 * Builds words as handles on records of their texts, and reads those texts back. The thirteen-text
 * constructor, set and withOwnTexts gather fields in a WordBuilder; its build and pointingInto
 * both end in ownRecord, which writes one record into a shared block. A text is either copied into
 * the record or left where it is as a span, and then the block also holds whatever keeps that
 * memory alive.
 */
#include "core/Word.h"

#include <utility>

#include "core/WordRecord.h"

namespace tessary {

namespace {

// Where an empty text that is present points when it was given no memory of its own.
constexpr char kEmpty[] = "";

// A record a word owns, and whatever its spans point into.
struct OwnRecord {
    std::string bytes;
    std::vector<std::shared_ptr<const void>> keeps;
};

std::size_t index(Word::Field field) {
    return static_cast<std::size_t>(field);
}

// A view as a span counted from a null base: its address.
RecordField spanOf(std::string_view text) {
    RecordField field;
    field.kind = RecordField::Kind::span;
    // The base is null for these records, so the offset is the address itself. A view with null
    // data takes kEmpty's address, which keeps a present empty text pointing at real memory.
    field.offset = reinterpret_cast<std::uintptr_t>(text.data() ? text.data() : kEmpty);
    field.length = text.size();
    return field;
}

// A word holding `fields` in a record of its own, keeping `keeps` alive for its spans.
Word ownRecord(const RecordFields& fields, std::vector<std::shared_ptr<const void>> keeps) {
    bool any = false;
    for (const RecordField& field : fields) any = any || field.kind != RecordField::Kind::absent;
    if (!any) return {};
    auto block = std::make_shared<OwnRecord>();
    block->bytes.resize(wordRecordSize(fields));
    writeWordRecord(fields, block->bytes.data());
    block->keeps = std::move(keeps);
    // Taken before block is moved into the call, as arguments are evaluated in no fixed order. The
    // move hands over ownership only; the bytes stay where they are.
    const char* record = block->bytes.data();
    return Word::fromRecord(std::move(block), record, nullptr);
}

}  // namespace

Word::Word(OptionalText id, OptionalText name, OptionalText eg, OptionalText type, OptionalText vi, OptionalText en,
           OptionalText kr, OptionalText jp, OptionalText cn, OptionalText puk, OptionalText pus, OptionalText suk,
           OptionalText sus) {
    OptionalText* texts[kFieldCount] = {&id, &name, &eg, &type, &vi, &en, &kr, &jp, &cn, &puk, &pus, &suk, &sus};
    WordBuilder builder;
    for (std::size_t i = 0; i < kFieldCount; ++i) builder.set(static_cast<Field>(i), std::move(*texts[i]));
    *this = builder.build();
}

// The two raw pointers are cleared by hand; a defaulted move would copy them and leave other
// reading a block it no longer holds.
Word::Word(Word&& other) noexcept
    : keep_(std::move(other.keep_)),
      record_(std::exchange(other.record_, nullptr)),
      base_(std::exchange(other.base_, nullptr)) {}

Word& Word::operator=(Word&& other) noexcept {
    if (this != &other) {
        keep_ = std::move(other.keep_);
        record_ = std::exchange(other.record_, nullptr);
        base_ = std::exchange(other.base_, nullptr);
    }
    return *this;
}

Word Word::pointingInto(std::shared_ptr<const void> keep, const std::array<TextView, kFieldCount>& texts) {
    RecordFields fields;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (texts[i]) fields[i] = spanOf(*texts[i]);
    std::vector<std::shared_ptr<const void>> keeps;
    if (keep) keeps.push_back(std::move(keep));
    return ownRecord(fields, std::move(keeps));
}

Word Word::fromRecord(std::shared_ptr<const void> keep, const char* record, const char* base) {
    Word word;
    word.keep_ = std::move(keep);
    word.record_ = record;
    word.base_ = base;
    return word;
}

TextView Word::text(Field field) const& {
    if (!record_) return std::nullopt;
    return wordRecordText(record_, base_, field);
}

void Word::set(Field field, OptionalText text) {
    // The builder takes a share of the current block, so the unchanged texts survive the
    // assignment below. Each set that leaves such texts adds a block holding the one before;
    // withOwnTexts cuts that chain.
    WordBuilder builder(*this);
    builder.set(field, std::move(text));
    *this = builder.build();
}

Word::Field Word::meaningField(std::string_view code) {
    if (code == "CN") return Field::cn;
    if (code == "VN") return Field::vi;
    if (code == "JP") return Field::jp;
    if (code == "KR") return Field::kr;
    return Field::en;
}

TextView Word::meaning(std::string_view code) const& {
    return text(meaningField(code));
}

Word Word::withOwnTexts() const {
    WordBuilder builder;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (const TextView view = text(static_cast<Field>(i))) builder.set(static_cast<Field>(i), std::string(*view));
    return builder.build();
}

bool Word::textLiesIn(Field field, std::string_view memory) const {
    const TextView text = this->text(field);
    if (!text || memory.empty()) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(text->data());
    const auto begin = reinterpret_cast<std::uintptr_t>(memory.data());
    // Compares by subtraction so no sum can overflow. With memory of 100 bytes, a 20-byte text at
    // offset 90 fails, as 20 exceeds the 10 left; an empty text at offset 100 passes.
    return at >= begin && at - begin <= memory.size() && text->size() <= memory.size() - (at - begin);
}

bool Word::operator==(const Word& other) const {
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (text(static_cast<Field>(i)) != other.text(static_cast<Field>(i))) return false;
    return true;
}

WordBuilder::WordBuilder(const Word& word) {
    for (std::size_t i = 0; i < Word::kFieldCount; ++i) views_[i] = word.text(static_cast<Word::Field>(i));
    if (word.keep_) keeps_.push_back(word.keep_);
}

// A field has its text in own_ or views_, not both, so the other slot is cleared here and in
// point. Setting nullopt empties both, which makes the field absent.
void WordBuilder::set(Word::Field field, OptionalText text) {
    own_[index(field)] = std::move(text);
    views_[index(field)].reset();
}

void WordBuilder::point(Word::Field field, std::string_view text, std::shared_ptr<const void> keep) {
    own_[index(field)].reset();
    views_[index(field)] = text;
    if (keep && (keeps_.empty() || keeps_.back() != keep)) keeps_.push_back(std::move(keep));
}

Word WordBuilder::build() const {
    RecordFields fields;
    bool anyView = false;
    for (std::size_t i = 0; i < Word::kFieldCount; ++i) {
        if (own_[i]) {
            fields[i].kind = RecordField::Kind::inside;
            fields[i].text = *own_[i];
        } else if (views_[i]) {
            fields[i] = spanOf(*views_[i]);
            anyView = true;
        }
    }
    // Holders are kept all together or not at all: one remaining view keeps every one of them,
    // while a word whose texts are all copied holds none.
    return ownRecord(fields, anyView ? keeps_ : std::vector<std::shared_ptr<const void>>{});
}

std::optional<Word::Field> fieldForCatalogueKey(std::string_view key) {
    // Matches the catalogue's key, not the column: "word" gives Field::name, while "name" gives
    // nullopt.
    for (const auto& f : kWordFields)
        if (f.catalogueKey == key) return f.field;
    return std::nullopt;
}

}  // namespace tessary
