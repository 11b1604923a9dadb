import java.io.File;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.List;

// Loads the game's native library through a class loader of its own (as an Android app
// does), lets native code call the host class, and checks what the host recorded.
// Usage: java -Djava.library.path=<dir> -cp <this jar> LoadLibraryTest <host jar>
public final class LoadLibraryTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok:   " : "FAIL: ") + what);
        if (!ok) failures++;
    }

    public static void main(String[] args) throws Exception {
        URL jar = new File(args[0]).toURI().toURL();
        // Parent: the platform loader, so nothing of the app is visible from above.
        try (URLClassLoader app = new URLClassLoader(new URL[] {jar}, ClassLoader.getPlatformClassLoader())) {
            boolean hiddenFromSystem;
            try {
                ClassLoader.getSystemClassLoader().loadClass("com.pinkwardrobe.AppActivity");
                hiddenFromSystem = false;
            } catch (ClassNotFoundException expected) {
                hiddenFromSystem = true;
            }
            check(hiddenFromSystem, "the host class is invisible to the system class loader");

            Class<?> host = Class.forName("com.pinkwardrobe.AppActivity", true, app);
            Class<?> driver = Class.forName("com.pinkwardrobe.BridgeDriver", true, app);
            Method takeCalls = host.getMethod("takeCalls");
            Field lastCaller = host.getField("lastCaller");
            String url = (String) driver.getMethod("nativeMoreAppsUrl").invoke(null);
            String expected = String.join("\n", List.of("loadAdmob", "showAd", "hideAd", "showMoreApps " + url));
            check(url.startsWith("https://"), "store address " + url);

            driver.getMethod("nativeDriveBridge").invoke(null);
            check(expected.equals(takeCalls.invoke(null)), "calls from a Java thread, in order");
            check(lastCaller.get(null) == Thread.currentThread(), "made on the calling thread");

            Field pings = driver.getField("pings");
            for (int round = 1; round <= 2; round++) {
                driver.getMethod("nativeDriveBridgeOnNativeThread").invoke(null);
                check(pings.getInt(null) == round, "another app class found from a native thread (round " + round + ")");
                String calls = (String) takeCalls.invoke(null);
                check(expected.equals(calls), "calls from a native thread, in order (round " + round + "): "
                        + calls.replace('\n', ','));
                Thread caller = (Thread) lastCaller.get(null);
                check(caller != Thread.currentThread() && !caller.isAlive(),
                        "the native thread was detached when it ended (round " + round + ")");
            }
            // The Java thread that called in is still attached and working.
            driver.getMethod("nativeDriveBridge").invoke(null);
            check(expected.equals(takeCalls.invoke(null)), "calls from the Java thread again");
        }
        if (failures > 0) {
            System.out.println("LoadLibraryTest: " + failures + " failed");
            System.exit(1);
        }
        System.out.println("LoadLibraryTest: all passed");
    }
}
