#include "bb84/bb84_csv.h"

#include "bb84/eavesdropper_odds.h"
#include "bb84/verdict.h"

namespace {

// A bit or basis symbol as a field: "0", "1", or empty for an empty cell.
std::string symbolField(char symbol) {
    return symbol == '0' || symbol == '1' ? std::string(1, symbol) : std::string();
}

std::string stateField(int state) {
    return state >= 0 && state <= 3 ? std::to_string(state) : std::string();
}

const char* verdict(const KeyCheck& check) {
    if (check.compared == 0) return "no key";
    return check.differing > 0 ? "discarded" : "accepted";
}

} // namespace

std::string bb84Csv(const Bb84Model& run, const csv::Preamble& preamble) {
    std::string out;
    csv::appendPreamble(out, preamble);
    csv::appendRecord(out, {"position", "a_bit", "a_basis", "state_sent", "eve", "eve_basis", "eve_result",
                            "state_resent", "b_basis", "b_result", "kept", "compared", "error"});
    const PanelAState& a = run.panelA;
    const PanelBState& b = run.panelB;
    int kept = 0;
    for (int i = 0; i < positionCount; ++i) {
        const char aBasis = a.basisRow[i].symbol;
        const char bBasis = b.basisRow[i].symbol;
        const bool measured = symbolField(b.bitRow[i].symbol).size() == 1;
        const bool agree = measured && symbolField(aBasis).size() == 1 && aBasis == bBasis;
        if (agree) ++kept;
        const int resent = run.eve.present ? run.eve.resentStates[i] : -1;
        const bool intercepted = resent >= 0 && resent <= 3;
        csv::appendRecord(
            out, {std::to_string(i + 1), symbolField(a.bitRow[i].symbol), symbolField(aBasis),
                  stateField(a.sentStates[i]), run.eve.present ? "1" : "0",
                  intercepted ? std::to_string(resent / 2) : "", intercepted ? std::to_string(resent % 2) : "",
                  intercepted ? std::to_string(resent) : "", symbolField(bBasis), symbolField(b.bitRow[i].symbol),
                  measured ? (agree ? "1" : "0") : "",
                  agree && run.check.done ? (run.check.sampled[i] ? "1" : "0") : "",
                  agree ? (a.bitRow[i].symbol != b.bitRow[i].symbol ? "1" : "0") : ""});
    }

    out += "\r\n";
    csv::appendRecord(out, {"kept", "compared", "differing", "error_rate_percent", "verdict",
                            "unseen_probability"});
    const KeyCheck& check = run.check;
    if (!check.done) {
        csv::appendRecord(out, {std::to_string(kept), "", "", "", "", ""});
        return out;
    }
    csv::appendRecord(out, {std::to_string(kept), std::to_string(check.compared), std::to_string(check.differing),
                            std::to_string(errorPercent(check)), verdict(check),
                            csv::number(unseenEavesdropperProbability(check.compared, check.intercept), 8)});
    return out;
}
