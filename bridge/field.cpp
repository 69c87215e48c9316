#include "bridge/field.h"

#include <vector>

namespace wdornik {

// libf2c's prototypes predate const; it never writes through a source.
static char *source_address(text_source source) {
    return const_cast<char *>(source.data());
}

void assign(text_field target, text_source source) {
    s_copy(target.data(), source_address(source), target.size(), source.size());
}

void blank(text_field target) {
    assign(target, " ");
}

void concat(text_field target, std::initializer_list<text_source> pieces) {
    std::vector<char *> addresses;
    std::vector<ftnint> lengths;
    addresses.reserve(pieces.size());
    lengths.reserve(pieces.size());
    for (text_source piece : pieces) {
        addresses.push_back(source_address(piece));
        lengths.push_back(piece.size());
    }
    ftnint count = static_cast<ftnint>(pieces.size());
    s_cat(target.data(), addresses.data(), lengths.data(), &count, target.size());
}

int compare(text_source a, text_source b) {
    return s_cmp(source_address(a), source_address(b), a.size(), b.size());
}

int index_of(text_source text, text_source pattern) {
    return i_indx(source_address(text), source_address(pattern), text.size(), pattern.size());
}

}  // namespace wdornik
