#pragma once

#include "bell/bell_measurement.h"
#include "toolkit/csv.h"

#include <string>

// A finished Bell series as CSV (toolkit/csv.h): after the preamble, one record per trial
//   trial,setting_1,setting_2,result_1,result_2      1,A,C,+,-
// then the 36 counts, one record per pair of settings
//   setting_1,setting_2,n_plus_plus,n_plus_minus,n_minus_plus,n_minus_minus
// then the inequality's D, sigma and z as the window writes them
//   D,sigma,z                                        41,11.8,3.47
// A series is decided by its seed alone, so its trials are drawn again from the seed the series kept,
// as many as it counted; the counts and D, sigma and z are the series' own.
std::string bellCsv(const BellMeasurement& series, const csv::Preamble& preamble);
