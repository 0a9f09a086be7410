#include "core/Word.h"

#include <utility>

namespace tessary {

namespace {

// Where an empty text that is present points: a view must not be null, or it would read as
// absent.
constexpr char kEmpty[] = "";

// A block of texts a word owns, and whatever else its other texts point into.
struct TextBlock {
    std::string texts;
    std::vector<std::shared_ptr<const void>> keeps;
};

std::size_t index(Word::Field field) {
    return static_cast<std::size_t>(field);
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

Word::Word(Word&& other) noexcept : keep_(std::move(other.keep_)), texts_(std::exchange(other.texts_, {})) {}

Word& Word::operator=(Word&& other) noexcept {
    if (this != &other) {
        keep_ = std::move(other.keep_);
        texts_ = std::exchange(other.texts_, {});
    }
    return *this;
}

Word Word::pointingInto(std::shared_ptr<const void> keep, const std::array<TextView, kFieldCount>& texts) {
    Word word;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (texts[i]) word.texts_[i] = {texts[i]->data() ? texts[i]->data() : kEmpty, texts[i]->size()};
    word.keep_ = std::move(keep);
    return word;
}

TextView Word::text(Field field) const& {
    const Ref& ref = texts_[index(field)];
    if (!ref.data) return std::nullopt;
    return std::string_view(ref.data, ref.size);
}

void Word::set(Field field, OptionalText text) {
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
    const Ref& ref = texts_[index(field)];
    if (!ref.data || memory.empty()) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(ref.data);
    const auto begin = reinterpret_cast<std::uintptr_t>(memory.data());
    return at >= begin && at - begin <= memory.size() && ref.size <= memory.size() - (at - begin);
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
    std::size_t owned = 0;
    bool anyOwned = false;
    for (const OptionalText& text : own_)
        if (text) {
            owned += text->size();
            anyOwned = true;
        }
    Word word;
    if (!anyOwned && keeps_.size() <= 1) {
        // Only views into one shared block: the word needs nothing of its own.
        word = Word::pointingInto(keeps_.empty() ? nullptr : keeps_.front(), views_);
        return word;
    }
    auto block = std::make_shared<TextBlock>();
    block->texts.reserve(owned);
    for (const OptionalText& text : own_)
        if (text) block->texts += *text;
    block->keeps = keeps_;
    std::size_t at = 0;
    for (std::size_t i = 0; i < Word::kFieldCount; ++i) {
        if (own_[i]) {
            word.texts_[i] = {owned ? block->texts.data() + at : kEmpty, own_[i]->size()};
            at += own_[i]->size();
        } else if (views_[i]) {
            word.texts_[i] = {views_[i]->data() ? views_[i]->data() : kEmpty, views_[i]->size()};
        }
    }
    word.keep_ = std::move(block);
    return word;
}

std::optional<Word::Field> fieldForCatalogueKey(std::string_view key) {
    for (const auto& f : kWordFields)
        if (f.catalogueKey == key) return f.field;
    return std::nullopt;
}

}  // namespace tessary
