#pragma once

#include "bell/bell_measurement.h"
#include "toolkit/csv.h"

#include <string>

// A finished Bell series as CSV (toolkit/csv.h): after the preamble, one record per trial
//   trial,setting_1,setting_2,result_1,result_2      1,A,C,+,-
// then the counts, one record per pair of settings
//   setting_1,setting_2,n_plus_plus,n_plus_minus,n_minus_plus,n_minus_minus
// then the inequality's D, sigma and z as the window writes them
//   D,sigma,z                                        41,11.8,3.47
// Settings are A, B and C; in a CHSH series a and a' for detector 1, b and b' for detector 2, and the
// last record is S, its standard error and z as the window writes them (S,sigma,z  2.817,0.058,14.03).
// A series is decided by its seed, visibility and inequality, so its trials are drawn again from the
// seed the series kept, as many as it counted; the counts and the last record are the series' own.
std::string bellCsv(const BellMeasurement& series, const csv::Preamble& preamble);
