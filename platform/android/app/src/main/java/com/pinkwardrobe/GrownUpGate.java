package com.pinkwardrobe;

import java.util.Random;

// The grown-up gate before the store: a sum written in words, typed as a number. A
// child who cannot read it yet cannot pass by tapping at random; one who can is old
// enough. No Android classes here, so the JVM tests run it as it ships.
final class GrownUpGate {
    private static final String[] SMALL = {"zero", "one", "two", "three", "four", "five", "six", "seven",
        "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
        "eighteen", "nineteen"};
    private static final String[] TENS = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy",
        "eighty", "ninety"};

    private final int first;
    private final int second;

    GrownUpGate(Random random) {
        // 11..49 each, so the answer is never a tidy pair of digits.
        first = 11 + random.nextInt(39);
        second = 11 + random.nextInt(39);
    }

    static String words(int n) {
        if (n < 0 || n > 99) return Integer.toString(n);
        if (n < 20) return SMALL[n];
        return TENS[n / 10] + (n % 10 != 0 ? "-" + SMALL[n % 10] : "");
    }

    String question() {
        return "What is " + words(first) + " plus " + words(second) + "?";
    }

    boolean accepts(CharSequence typed) {
        if (typed == null) return false;
        String answer = typed.toString().trim();
        return answer.matches("[0-9]{1,3}") && Integer.parseInt(answer) == first + second;
    }
}
