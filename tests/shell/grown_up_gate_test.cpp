/*
 * Checks the sum a grown-up must solve before the store opens, and the call that opens the store
 * behind it. Questions come from a seeded generator; their words are turned back into numbers with
 * numberInWords, whose spellings the first test pins, and the sum is compared with the stored
 * answer. The last test hands in two lambdas, one returning the index picked and one recording the
 * address opened, so it needs no dialog or browser.
 */
#include "platform/desktop/grown_up_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using shell::GateQuestion;

// Reads "What is twenty-three plus nineteen?" back into 42, as a grown-up would.
int solve(const std::string& text)
{
    std::map<std::string, int> value;
    // Inverts numberInWords for 0 to 99. A number such as "twenty-three" holds no space, so >>
    // below reads it as one word.
    for (int n = 0; n < 100; ++n) value[shell::numberInWords(n)] = n;
    std::istringstream in(text);
    std::string what, is, a, plus, b;
    in >> what >> is >> a >> plus >> b;
    b.pop_back();  // '?'
    EXPECT_EQ(plus, "plus");
    // at() throws for a word outside the table, so a misspelt number fails the test instead of
    // counting as 0.
    return value.at(a) + value.at(b);
}

TEST(GrownUpGate, NumbersInWords)
{
    const std::pair<int, const char*> cases[] = {
        {0, "zero"}, {7, "seven"}, {13, "thirteen"}, {20, "twenty"}, {23, "twenty-three"}, {90, "ninety"}, {98, "ninety-eight"},
        {1, "one"}, {10, "ten"}, {11, "eleven"}, {12, "twelve"}, {19, "nineteen"}, {21, "twenty-one"}, {30, "thirty"},
        {45, "forty-five"}, {99, "ninety-nine"}, {100, "100"}, {-1, "-1"}};
    for (const auto& [n, words] : cases) EXPECT_EQ(shell::numberInWords(n), words) << n;
}

TEST(GrownUpGate, EveryQuestionHasItsAnswerOnceAmongDistinctChoices)
{
    std::mt19937 random(1);
    for (int i = 0; i < 500; ++i) {
        const GateQuestion q = shell::makeGateQuestion(random);
        ASSERT_EQ(q.choices.size(), 4u);
        // Two numbers from eleven to forty-nine: never a one-digit sum a child could guess.
        EXPECT_TRUE(q.answer >= 22 && q.answer <= 98) << q.text;
        EXPECT_EQ(solve(q.text), q.answer) << q.text;
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
        // Sorted in a copy, because adjacent_find sees duplicates only when they are neighbours.
        auto sorted = q.choices;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (int c : q.choices) EXPECT_TRUE(c >= 10 && c <= 99) << c;
        // No digits in the question: it has to be read.
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
    }
}

TEST(GrownUpGate, OnlyTheRightAnswerOpensTheStore)
{
    std::mt19937 random(7);
    const GateQuestion q = shell::makeGateQuestion(random);
    const int right = int(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin());
    // The next choice, wrapping round: with four choices, 3 gives 0. It is wrong because the
    // choices are distinct.
    const int wrong = (right + 1) % int(q.choices.size());
    const struct {
        const char* what;
        int picked;
        bool opens;
    } cases[] = {{"right answer", right, true}, {"wrong answer", wrong, false}, {"Cancel", -1, false},
                 {"no such button", int(q.choices.size()), false}};
    for (const auto& c : cases) {
        std::vector<std::string> opened;
        const bool result = shell::openBehindGate(
            "https://example.org/store?q=dress", q, [&](const GateQuestion& asked) {
                EXPECT_EQ(asked.text, q.text);
                return c.picked;
            },
            [&](const std::string& url) { opened.push_back(url); });
        EXPECT_EQ(result, c.opens) << c.what;
        if (c.opens) EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store?q=dress"}) << c.what;
        else EXPECT_TRUE(opened.empty()) << c.what;
    }
}

}  // namespace
