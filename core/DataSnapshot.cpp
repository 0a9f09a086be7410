#include "CloudDatabase.h"

namespace tessary {

DataSnapshot DataSnapshot::fromText(std::string_view json) {
    return fromJson(simdjson::padded_string(json));
}

DataSnapshot DataSnapshot::fromJson(simdjson::padded_string&& json) {
    DataSnapshot snapshot = fromPaddedText(std::string_view(json.data(), json.size()));
    json = simdjson::padded_string();  // the document holds its own copy of every string
    return snapshot;
}

DataSnapshot DataSnapshot::fromPaddedText(std::string_view json) {
    DataSnapshot snapshot;
    auto document = std::make_unique<simdjson::dom::document>();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const auto error = parser.parse_into_document(*document, reinterpret_cast<const uint8_t*>(json.data()),
                                                  json.size(), false).get(root);
    if (!error) snapshot.document_ = std::move(document);
    return snapshot;
}

std::optional<simdjson::dom::element> DataSnapshot::value() const {
    if (!document_) return std::nullopt;
    return document_->root();
}

}  // namespace tessary
