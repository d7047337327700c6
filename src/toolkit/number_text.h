#pragma once

#include <string>

// A whole number with the language's separator between thousands: 3,300 in English.
std::string withThousands(long long n);
