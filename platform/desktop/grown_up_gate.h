#pragma once
// The grown-up gate before the store: a sum written in words, which a child who
// cannot read it yet cannot answer except by luck, and one who can is old enough.
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace shell {

struct GateQuestion {
    std::string text;          // "What is twenty-three plus nineteen?"
    std::vector<int> choices;  // the answer among wrong ones, in shuffled order
    int answer = 0;
};

// "seven", "twenty-three", ... (0-99).
std::string numberInWords(int n);

// Two addends of 11..49 (so the sum never shows as a tidy pair of digits) and
// `choices` distinct answers, all two-digit, one of them right.
GateQuestion makeGateQuestion(std::mt19937& random, int choices = 4);

// Shows the question; returns the index in `choices` picked, or -1 for Cancel.
using GateAsk = std::function<int(const GateQuestion&)>;

// Asks, and opens `url` only on the right answer. Returns whether it opened.
bool openBehindGate(const std::string& url, const GateQuestion& question, const GateAsk& ask,
                    const std::function<void(const std::string&)>& open);

// The window's own asking: an SDL message box over `window` (may be null).
int askInMessageBox(const GateQuestion& question, void* sdlWindow);

}  // namespace shell
