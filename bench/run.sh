#!/usr/bin/env bash
# Builds the benchmarks (default preset) and prints their figures, plus a few ratios.
#   bench/run.sh [benchmark arguments, e.g. --benchmark_filter=Title]
# Frame times in real time (worst frame per screen change, cold and warm):
#   bench/frames.py build/dressup [--cores 0,1] [--workers N]
# Window mode's memory after a full session, against a plain SDL program holding the
# same pictures (Xvfb and xdotool):
#   bench/window_memory.py build/dressup
# CPU of the still dress-up screen and the animated title, drawn on change against
# drawn every frame (Xvfb and xdotool):
#   bench/still_screen.py build/dressup
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target dressup_bench >/dev/null
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
build/dressup_bench --benchmark_out="$OUT" --benchmark_out_format=json "$@"
python3 - "$OUT" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"}
def ns(name):
    b = runs.get(name)
    if not b: return None
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["real_time"] * scale
print()
pairs = [("software / null frame (768x1024)", "BM_TitleFrameSoftware/768/1024", "BM_TitleFrameNull"),
         ("title build cold / cached", "BM_TitleBuild/cold:1", "BM_TitleBuild/cold:0"),
         ("selection build cold / cached", "BM_SelectionBuild/cold:1", "BM_SelectionBuild/cold:0"),
         ("wardrobe build cold / cached", "BM_WardrobeBuildCold", "BM_WardrobeBuildCached"),
         ("frame after 8000 / 10 dress picks", "BM_FrameAfterDressPicks/picks:8000", "BM_FrameAfterDressPicks/picks:10"),
         ("start to first title frame / raw SDL", "BM_StartToFirstTitleFrame/workers:-1/real_time",
          "BM_RawSdlTitleFrame/real_time"),
         ("cache fill, workers / on the spot", "BM_CacheFill/workers:-1/real_time", "BM_CacheFill/workers:0/real_time"),
         ("engine sin+cos / C library's", "BM_SinCosEngine", "BM_SinCosLibrary"),
         ("engine sin+cos / C library's float", "BM_SinCosEngine", "BM_SinCosLibraryFloat"),
         ("engine blend / SDL's blitter", "BM_BlendEngine", "BM_BlendSdl")]
for label, a, b in pairs:
    x, y = ns(a), ns(b)
    if x and y: print(f"{label:36} {x / y:8.1f}x")
def cpu(name):
    b = runs.get(name)
    return b["cpu_time"] if b else None
for kept in (1, 0):
    x, y = cpu(f"BM_DecodeEngine/kept:{kept}"), cpu(f"BM_DecodeImgLoad/kept:{kept}")
    label = "decode CPU, engine / IMG_Load" + (" (kept)" if kept else " (freed)")
    if x and y: print(f"{label:36} {x / y:8.2f}x")
frame = ns("BM_TitleFrameSoftware/768/1024")
if frame: print(f"{'software frames per second (768x1024)':36} {1e9 / frame:8.0f}")
PY
