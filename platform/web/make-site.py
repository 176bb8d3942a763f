#!/usr/bin/env python3
"""Makes a web game's static site (orvex_add_web_game in OrvexWeb.cmake runs it): the page files of
platform/web/site, or the game's own in their place, with the game's name and title written in; the
program (<name>.js, .wasm, .data), the cipher script, the font cut to the game's characters, the app
icons, and the build's name (a hash of its files) stamped where the page and its service worker ask
for it, so a new build replaces the old one whole."""

import argparse
import hashlib
import html
import json
import pathlib
import shutil
import subprocess
import sys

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


def stamp(site, name):
    files = sorted(str(path.relative_to(site)) for path in site.rglob("*") if path.is_file() and path.name != "sw.js")
    digest = hashlib.sha256()
    for file in files:
        digest.update(file.encode() + b"\0" + hashlib.sha256((site / file).read_bytes()).digest())
    version = digest.hexdigest()[:16]
    sizes = ", ".join(f'"{file}": {(site / file).stat().st_size}'
                      for file in (f"{name}-crypto.js", f"{name}.js", f"{name}.wasm", f"{name}.data",
                                   f"fonts/{name}.woff2"))
    replacements = {
        "index.html": {"@BUILD@": version},
        "loader.js": {"@BUILD@": version, '{"@SIZES@": 0}': "{" + sizes + "}"},
        "sw.js": {"@BUILD@": version, "'@FILES@'": ", ".join(f"'{file}'" for file in files)},
    }
    for file, pairs in replacements.items():
        path = site / file
        text = path.read_text(encoding="utf-8")
        for placeholder, value in pairs.items():
            text = text.replace(placeholder, value)
        path.write_text(text, encoding="utf-8")
    return version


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
    for file, source in pages.items():
        shutil.copyfile(source, site / file)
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

    print(f"make-site: {title} in {site} (build {stamp(site, name)})")


if __name__ == "__main__":
    main()
