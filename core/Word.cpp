#include "core/Word.h"

namespace tessary {

Word::Word(OptionalText id_, OptionalText name_, OptionalText eg_, OptionalText type_, OptionalText vi_,
           OptionalText en_, OptionalText kr_, OptionalText jp_, OptionalText cn_, OptionalText puk_, OptionalText pus_,
           OptionalText suk_, OptionalText sus_)
    : id(std::move(id_)),
      name(std::move(name_)),
      eg(std::move(eg_)),
      type(std::move(type_)),
      vi(std::move(vi_)),
      en(std::move(en_)),
      kr(std::move(kr_)),
      jp(std::move(jp_)),
      cn(std::move(cn_)),
      puk(std::move(puk_)),
      pus(std::move(pus_)),
      suk(std::move(suk_)),
      sus(std::move(sus_)) {}

const OptionalText& Word::meaning(std::string_view code) const {
    if (code == "CN") return cn;
    if (code == "VN") return vi;
    if (code == "JP") return jp;
    if (code == "KR") return kr;
    return en;
}

namespace {
std::optional<std::string_view> recordingText(const OptionalText& text, const std::optional<RecordingSpan>& span) {
    if (text) return std::string_view(*text);
    if (span) return span->text();
    return std::nullopt;
}
}  // namespace

std::optional<std::string_view> Word::ukRecording() const {
    return recordingText(suk, sukAt);
}
std::optional<std::string_view> Word::usRecording() const {
    return recordingText(sus, susAt);
}

Word Word::withRecordingTexts() const {
    Word word = *this;
    if (auto text = ukRecording()) word.suk = std::string(*text);
    if (auto text = usRecording()) word.sus = std::string(*text);
    word.sukAt.reset();
    word.susAt.reset();
    return word;
}

bool Word::operator==(const Word& other) const {
    for (const auto& f : kWordFields) {
        if (f.member == &Word::suk || f.member == &Word::sus) continue;
        if (this->*f.member != other.*f.member) return false;
    }
    return ukRecording() == other.ukRecording() && usRecording() == other.usRecording();
}

OptionalText Word::*fieldForCatalogueKey(std::string_view key) {
    for (const auto& f : kWordFields)
        if (f.catalogueKey == key) return f.member;
    return nullptr;
}

}  // namespace tessary
