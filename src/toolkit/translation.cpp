#include "toolkit/translation.h"

const char* tr(const char* text) {
    return text;
}
