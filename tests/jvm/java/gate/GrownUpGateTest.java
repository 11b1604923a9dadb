import com.pinkwardrobe.GrownUpGateCheck;

// Runs the Android activity's grown-up gate on a desktop JVM (the gate has no Android classes).
public final class GrownUpGateTest {
    private GrownUpGateTest() {}

    public static void main(String[] args) {
        String failure = GrownUpGateCheck.run();
        if (failure != null) {
            System.out.println("FAILED: " + failure);
            System.exit(1);
        }
        System.out.println("grown-up gate: ok");
    }
}
