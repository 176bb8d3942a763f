#!/usr/bin/env python3
"""Makes a web game's static site (orvex_add_web_game in OrvexWeb.cmake runs it): the page files of
platform/web/site, or the game's own in their place, with the game's name and title written in; the
program (<name>.js, .wasm, .data), the cipher script, the font cut to the game's characters, the app
icons, and the build's name (a hash of its files) stamped where the page and its service worker ask
for it, so a new build replaces the old one whole; each file's size and hash, which the loader and
the worker check what arrives against; and precompressed copies (.gz, .br) for a host to serve."""

import argparse
import base64
import gzip
import hashlib
import html
import json
import pathlib
import shutil
import subprocess
import sys

import brotli
from fontTools import subset

# Each placeholder by the form it takes in each kind of file; any other form is an error, so a title
# never reaches a page unescaped.
FORMS = {
    ".js": {"'@NAME@'": "name_js", "'@TITLE@'": "title_js"},
    ".html": {"@NAME@": "name", "@TITLE@": "title_html"},
    ".webmanifest": {"@NAME@": "name", '"@TITLE@"': "title_js"},
}
ICON_SIZES = (48, 72, 96, 144, 192, 512)
MASKABLE_SIZES = (192, 512)


def fail(message):
    sys.exit(f"make-site: {message}")


def split(listed):
    return [pathlib.Path(item) for item in listed.split("|") if item]


def write_names(path, values):
    text = path.read_text(encoding="utf-8")
    for placeholder, value in FORMS.get(path.suffix, {}).items():
        text = text.replace(placeholder, values[value])
    for placeholder in ("@NAME@", "@TITLE@"):
        if placeholder in text:
            fail(f"{path.name} has {placeholder} in a form this kind of file does not take "
                 f"({', '.join(FORMS.get(path.suffix, {})) or 'none'})")
    path.write_text(text, encoding="utf-8")


def cut_font(font, out, text_dirs, title):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {ord(c) for c in title}
    for folder in text_dirs:
        if not folder.is_dir():
            fail(f"the text folder {folder} is not there")
        for path in folder.rglob("*"):
            if path.suffix in (".cpp", ".h", ".json"):
                chars |= {ord(c) for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F}
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]  # the licence and the names stay with the font
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    loaded = subset.load_font(str(font), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(chars))
    subsetter.subset(loaded)
    subset.save_font(loaded, str(out), options)


def make_icons(rsvg, icon, maskable, icons):
    def convert(svg, size, out):
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), str(svg), "-o", str(icons / out)], check=True)

    for size in ICON_SIZES:
        convert(icon, size, f"icon-{size}.png")
    for size in MASKABLE_SIZES:
        convert(maskable, size, f"maskable-{size}.png")
    convert(maskable, 180, "apple-touch-icon.png")


# The files a host may send compressed: the site also holds a .gz and a .br copy of each (when smaller).
COMPRESSED = (".js", ".wasm", ".data", ".html", ".webmanifest", ".txt", ".json", ".svg")


def checks(site, file):
    """A file's size and SHA-256 (hex), which the loader and the worker hold what arrives against."""
    data = (site / file).read_bytes()
    return [len(data), hashlib.sha256(data).hexdigest()]


def integrity(site, file):
    return "sha256-" + base64.b64encode(hashlib.sha256((site / file).read_bytes()).digest()).decode()


def replace(path, pairs):
    text = path.read_text(encoding="utf-8")
    for placeholder, value in pairs.items():
        if placeholder not in text:
            fail(f"{path.name} has no {placeholder} to stamp")
        text = text.replace(placeholder, value)
    path.write_text(text, encoding="utf-8")


def stamp(site, name):
    files = sorted(str(path.relative_to(site)) for path in site.rglob("*") if path.is_file() and path.name != "sw.js")
    digest = hashlib.sha256()
    for file in files:
        digest.update(file.encode() + b"\0" + hashlib.sha256((site / file).read_bytes()).digest())
    version = digest.hexdigest()[:16]
    program = (f"{name}-crypto.js", f"{name}.js", f"{name}.wasm", f"{name}.data", f"fonts/{name}.woff2")
    # In order: the loader holds the program's checks, the page the loader's and host's hashes (as
    # subresource integrity), the worker every file's as finally written.
    replace(site / "loader.js", {"@BUILD@": version,
                                 '{"@CHECKS@": 0}': json.dumps({file: checks(site, file) for file in program})})
    page = site / "index.html"
    text = page.read_text(encoding="utf-8").replace("@BUILD@", version)
    for file in ("host.js", "loader.js"):
        text = text.replace(f"@INTEGRITY:{file}@", integrity(site, file))
        text = text.replace(f"@SIZE:{file}@", str((site / file).stat().st_size))
    if "@INTEGRITY:" in text or "@SIZE:" in text:
        fail("index.html asks for the integrity or size of a file other than host.js and loader.js")
    page.write_text(text, encoding="utf-8")
    replace(site / "sw.js", {"@BUILD@": version,
                             '{"@FILES@": 0}': json.dumps({file: checks(site, file) for file in files})})
    return version


def precompress(site):
    for path in sorted(site.rglob("*")):
        if not path.is_file() or path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        for suffix, packed in ((".gz", gzip.compress(data, compresslevel=9, mtime=0)),
                               (".br", brotli.compress(data, quality=11))):
            if len(packed) < len(data):
                path.with_name(path.name + suffix).write_bytes(packed)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("name", "title", "program", "site", "templates", "crypto", "font", "icon", "maskable-icon",
                   "rsvg"):
        parser.add_argument(f"--{option}", required=True)
    for option in ("font-files", "text-dirs", "site-files"):
        parser.add_argument(f"--{option}", default="")
    args = parser.parse_args()

    name, title = args.name, args.title
    site, program, templates = pathlib.Path(args.site), pathlib.Path(args.program), pathlib.Path(args.templates)
    values = {"name": name, "name_js": json.dumps(name), "title_js": json.dumps(title),
              "title_html": html.escape(title)}

    if site.exists():
        shutil.rmtree(site)
    (site / "fonts").mkdir(parents=True)
    (site / "icons").mkdir()

    pages = {path.name: path for path in templates.iterdir() if path.is_file()}
    for own in split(args.site_files):
        if not own.is_file():
            fail(f"the site file {own} is not there")
        pages[own.name] = own
    fallback = (pathlib.Path(__file__).parent / "page-fallback.js").read_text(encoding="utf-8")
    for file, source in pages.items():
        shutil.copyfile(source, site / file)
        if file.endswith(".html"):
            page = site / file
            page.write_text(page.read_text(encoding="utf-8").replace("/*@FALLBACK@*/", fallback), encoding="utf-8")
        write_names(site / file, values)

    for suffix in (".js", ".wasm", ".data"):
        built = program / f"{name}{suffix}"
        if not built.is_file():
            fail(f"{built} is not there (a game's program needs its CONTENT_DIR for the .data)")
        shutil.copyfile(built, site / built.name)
    shutil.copyfile(args.crypto, site / f"{name}-crypto.js")

    cut_font(pathlib.Path(args.font), site / "fonts" / f"{name}.woff2", split(args.text_dirs), title)
    for file in split(args.font_files):
        shutil.copyfile(file, site / "fonts" / file.name)
    make_icons(args.rsvg, args.icon, args.maskable_icon, site / "icons")

    version = stamp(site, name)
    precompress(site)
    print(f"make-site: {title} in {site} (build {version})")


if __name__ == "__main__":
    main()
