#include "toolkit/number_text.h"

#include "toolkit/translation.h"

std::string withThousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        // TRANSLATORS: the separator of thousands in a count of trials or photons, as in 12,000.
        digits.insert(static_cast<std::size_t>(at), trp("thousands separator", ","));
    return n < 0 ? "-" + digits : digits;
}
