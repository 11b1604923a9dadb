#!/usr/bin/env python3
"""The Debian package, built by cpack from the build folder, and its metadata:
lintian reports no error, the .desktop entry and the AppStream data validate, the
dependencies come from dpkg-shlibdeps, and the package holds the game, its assets,
its icons in the hicolor theme and the metadata files.

    check_package.py BUILD_DIR APP_ID [CPACK]
"""
import os
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


def run(*cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600, **kw)


def main():
    build, app_id = sys.argv[1], sys.argv[2]
    cpack = sys.argv[3] if len(sys.argv) > 3 else "cpack"
    report = []
    with tempfile.TemporaryDirectory() as out:
        try:
            p = run(cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            if p.returncode != 0 or len(debs) != 1:
                raise Failure(f"cpack: status {p.returncode}, packages {debs}: {p.stderr[-1500:]}")
            deb = os.path.join(out, debs[0])
            report.append(f"{debs[0]}: {os.path.getsize(deb)} bytes")

            depends = run("dpkg-deb", "-f", deb, "Depends").stdout.strip()
            for lib in ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libc6"):
                if lib not in depends:
                    raise Failure(f"Depends lacks {lib}: {depends!r}")
            report.append("Depends: " + depends)
            recommends = run("dpkg-deb", "-f", deb, "Recommends").stdout.strip()
            if "xdg-user-dirs" not in recommends:
                raise Failure(f"Recommends lacks xdg-user-dirs (the photos' folder): {recommends!r}")

            files = set(l.split()[-1].lstrip(".") for l in run("dpkg-deb", "-c", deb).stdout.splitlines())
            wanted = ["/usr/games/dressup", f"/usr/share/applications/{app_id}.desktop",
                      f"/usr/share/metainfo/{app_id}.metainfo.xml", "/usr/share/dressup/assets/title.png",
                      "/usr/share/doc/dressup/copyright", "/usr/share/man/man6/dressup.6.gz"]
            wanted += [f"/usr/share/icons/hicolor/{s}x{s}/apps/{app_id}.png" for s in (16, 32, 48, 64, 128, 256, 512)]
            lacking = [w for w in wanted if w not in files]
            if lacking:
                raise Failure(f"the package lacks {lacking}")

            p = run("lintian", "--fail-on", "error", deb)
            errors = [l for l in p.stdout.splitlines() if l.startswith("E:")]
            if p.returncode != 0 or errors:
                raise Failure(f"lintian: status {p.returncode}: {errors or p.stderr[-800:]}")
            report.append(f"lintian: no error ({sum(1 for l in p.stdout.splitlines() if l.startswith('W:'))} warnings)")

            meta = os.path.join(out, "meta")
            os.mkdir(meta)
            subprocess.run(["dpkg-deb", "-x", deb, meta], check=True)
            p = run("desktop-file-validate", os.path.join(meta, f"usr/share/applications/{app_id}.desktop"))
            if p.returncode != 0 or p.stdout.strip():
                raise Failure(f"desktop-file-validate: {p.stdout}{p.stderr}")
            p = run("appstreamcli", "validate", "--no-net", os.path.join(meta, f"usr/share/metainfo/{app_id}.metainfo.xml"))
            if p.returncode != 0:
                raise Failure(f"appstreamcli validate: {p.stdout}{p.stderr}")
            report.append("desktop entry and AppStream data valid")
        except Failure as e:
            print("\n".join(report), file=sys.stderr)
            print("package: " + str(e), file=sys.stderr)
            return 1
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
