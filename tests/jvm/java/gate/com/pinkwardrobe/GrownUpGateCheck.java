package com.pinkwardrobe;

import java.util.HashMap;
import java.util.Map;
import java.util.Random;

// In the gate's own package: it is package-private, as it ships.
public final class GrownUpGateCheck {
    private GrownUpGateCheck() {}

    // Reads "What is twenty-three plus nineteen?" back, as a grown-up would.
    private static int solve(String question, Map<String, Integer> value) {
        String[] w = question.substring("What is ".length(), question.length() - 1).split(" plus ");
        return value.get(w[0]) + value.get(w[1]);
    }

    // Null when every check holds, else what failed.
    public static String run() {
        Map<String, Integer> value = new HashMap<>();
        for (int n = 0; n < 100; n++) value.put(GrownUpGate.words(n), n);
        if (value.size() != 100) return "two numbers share their words";
        if (!GrownUpGate.words(23).equals("twenty-three") || !GrownUpGate.words(40).equals("forty"))
            return "words: " + GrownUpGate.words(23) + ", " + GrownUpGate.words(40);
        Random random = new Random(3);
        for (int i = 0; i < 500; i++) {
            GrownUpGate gate = new GrownUpGate(random);
            String q = gate.question();
            if (!q.matches("What is [a-z-]+ plus [a-z-]+\\?")) return "question not in words: " + q;
            int answer = solve(q, value);
            String[][] cases = {
                {Integer.toString(answer), "true"}, {" " + answer + " ", "true"},
                {Integer.toString(answer + 1), "false"}, {Integer.toString(answer - 1), "false"},
                {"", "false"}, {"forty", "false"}, {answer + "0", "false"}, {"-" + answer, "false"},
                {"99999999999999999999", "false"}};
            for (String[] c : cases) {
                if (gate.accepts(c[0]) != Boolean.parseBoolean(c[1])) return q + " accepts '" + c[0] + "': " + !Boolean.parseBoolean(c[1]);
            }
            if (gate.accepts(null)) return "accepts null";
        }
        return null;
    }
}
