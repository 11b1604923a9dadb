/*
 * Makes a sum in words with shuffled answers, asks it, and opens a link only when the picked
 * answer is right. openBehindGate() takes the asking and the opening as functions, so
 * askInMessageBox() is just one way to ask. Both speak in indexes into `choices`, and a negative
 * index stands for no answer.
 */
#include "platform/desktop/grown_up_gate.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <set>

namespace shell {

std::string numberInWords(int n)
{
    static const std::array<const char*, 20> small = {
        "zero",    "one",     "two",       "three",    "four",     "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    // Indexed by the tens digit: 42 takes "forty" from here and "two" from the list above. Digits
    // 0 and 1 are not looked up, since numbers below twenty return earlier.
    static const std::array<const char*, 10> tens = {"",      "",      "twenty",  "thirty", "forty",
                                                     "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return small[n];
    std::string words = tens[n / 10];
    if (n % 10) words += std::string("-") + small[n % 10];
    return words;
}

GateQuestion makeGateQuestion(std::mt19937& random, int choices)
{
    std::uniform_int_distribution<int> addend(11, 49);
    const int a = addend(random), b = addend(random);
    GateQuestion q;
    q.answer = a + b;
    q.text = "What is " + numberInWords(a) + " plus " + numberInWords(b) + "?";
    // Near misses, so the right one does not stand out by its size.
    std::set<int> picked{q.answer};
    std::uniform_int_distribution<int> offset(-12, 12);
    // The set drops repeats, so the loop draws again until it has enough. The answer lies in
    // 22..98; at 98 only 86..99 can be picked, fourteen values with the answer, so `choices` must
    // be 14 or less for the loop to be sure to end.
    while (int(picked.size()) < std::max(1, choices)) {
        const int wrong = q.answer + offset(random);
        if (wrong >= 10 && wrong <= 99) picked.insert(wrong);
    }
    q.choices.assign(picked.begin(), picked.end());
    std::shuffle(q.choices.begin(), q.choices.end(), random);
    return q;
}

bool openBehindGate(const std::string& url, const GateQuestion& question, const GateAsk& ask,
                    const std::function<void(const std::string&)>& open)
{
    const int picked = ask(question);
    // The range is tested before the index is used, so Cancel's -1 ends here too.
    if (picked < 0 || picked >= int(question.choices.size()) || question.choices[picked] != question.answer)
        return false;
    open(url);
    return true;
}

int askInMessageBox(const GateQuestion& question, void* sdlWindow)
{
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int choice : question.choices) labels.push_back(std::to_string(choice));
    // The buttons point into the labels' text, so every label is in place before the first pointer
    // is taken; growing the list later could move it.
    for (size_t i = 0; i < labels.size(); ++i) buttons.push_back({0, int(i), labels[i].c_str()});
    // Escape cancels; Return picks nothing, so a key mashed at random never opens the store.
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Cancel"});
    const std::string message = "The store opens in your web browser.\n\n" + question.text;
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, static_cast<SDL_Window*>(sdlWindow),
                                 "For a grown-up", message.c_str(), int(buttons.size()), buttons.data(), nullptr};
    std::string shown;
    for (const std::string& label : labels) shown += (shown.empty() ? "" : " ") + label;
    SDL_Log("host: the store waits for a grown-up: \"%s\" (%s)", question.text.c_str(), shown.c_str());
    int picked = -1;
    if (SDL_ShowMessageBox(&box, &picked) != 0) {
        SDL_Log("host: cannot ask before opening the store: %s", SDL_GetError());
        return -1;
    }
    return picked;
}

}  // namespace shell
