#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/csv.h"

#include <string>

// A finished BB84 run as CSV (toolkit/csv.h): after the preamble, one record per photon
//   position,a_bit,a_basis,state_sent,eve,eve_basis,eve_result,state_resent,b_basis,b_result,kept,error
// with positions from 1, bits and bases 0 or 1, states 2 x basis + bit (0 to 3), eve 1 when the
// eavesdropper's station was on the line (its three fields empty otherwise), kept 1 where A's and B's
// bases agree, and error 1 where a kept bit differs between A and B (empty where the bit was not kept).
// A field the run never reached is empty. Then the comparison of the kept bits:
//   kept,compared,differing,error_rate_percent,verdict,unseen_probability
// the verdict being "accepted", "discarded" or "no key", and the last field the probability that an
// eavesdropper measuring every photon would have left every compared bit as it was. Without a whole
// run checked, that record's last four fields are empty.
std::string bb84Csv(const Bb84Model& run, const csv::Preamble& preamble);
