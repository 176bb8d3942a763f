// Writes the app icon as SVG: the ball in the default skin, drawn by the game's own skin painter.
//   node BallIcon.js CONTENT_DIR any|maskable > icon.svg
// "any" is the ball alone on a clear square; "maskable" puts it on the sky, inside the middle 80%
// that launchers never crop. scripts/web-build.sh turns the SVG into the PNG sizes phones ask for.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "content/Content.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/render/DrawList.h"
#include "game/skins/SkinAppearance.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinsRepository.h"

namespace {

using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

constexpr float kSize = 512;

Gravlo::Skins::SkinLook DefaultLook() {
    using Gravlo::Skins::SkinInfo;
    for (const auto& info :
         Engine::Resources::LoadAll<SkinInfo>(Gravlo::Skins::SkinsRepository::PATH_INFOS_FOLDER)) {
        if (info->id() != Gravlo::Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT) continue;
        const auto model = info->prefab()->Build();
        if (const auto* appearance = model->GetComponentInChildren<Gravlo::Skins::SkinAppearance>())
            return appearance->look;
        throw std::runtime_error(info->prefabPath() + " has no SkinAppearance");
    }
    throw std::runtime_error(std::string("the catalogue has no ") +
                             Gravlo::Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT);
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Rgb(Color color) {
    auto channel = [](float value) {
        return std::to_string(static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f));
    };
    return "rgb(" + channel(color.r) + "," + channel(color.g) + "," + channel(color.b) + ")";
}

// The outline of a shape as an SVG element with `attributes` added.
std::string Outline(const ShapeCommand& shape, const std::string& attributes) {
    const auto& b = shape.bounds;
    switch (shape.kind) {
        case ShapeKind::Rect:
            return "<rect x='" + Number(b.x) + "' y='" + Number(b.y) + "' width='" + Number(b.width) +
                   "' height='" + Number(b.height) + "'" + attributes + "/>";
        case ShapeKind::RoundedRect: {
            const float r = std::min({shape.cornerRadius, b.width / 2, b.height / 2});
            return "<rect x='" + Number(b.x) + "' y='" + Number(b.y) + "' width='" + Number(b.width) +
                   "' height='" + Number(b.height) + "' rx='" + Number(r) + "'" + attributes + "/>";
        }
        case ShapeKind::Ellipse:
            return "<ellipse cx='" + Number(b.x + b.width / 2) + "' cy='" + Number(b.y + b.height / 2) +
                   "' rx='" + Number(b.width / 2) + "' ry='" + Number(b.height / 2) + "'" + attributes + "/>";
        case ShapeKind::Polygon: {
            std::string points;
            for (const auto& p : shape.points) points += Number(p.x) + "," + Number(p.y) + " ";
            return "<polygon points='" + points + "'" + attributes + "/>";
        }
    }
    return {};
}

// The draw list's shapes as SVG, as the canvas painter draws them: a vertical gradient over the
// bounds, the outline a band inside the shape.
class SvgWriter {
public:
    void Add(const ShapeCommand& shape) {
        const std::string id = std::to_string(next_++);
        std::string fill =
            " fill='" + Rgb(shape.fill.top) + "' fill-opacity='" + Number(shape.fill.top.a) + "'";
        if (shape.fill.isGradient()) {
            defs_ += "<linearGradient id='g" + id + "' gradientUnits='userSpaceOnUse' x1='0' y1='" +
                     Number(shape.bounds.y) + "' x2='0' y2='" + Number(shape.bounds.yMax()) + "'>" +
                     Stop(0, shape.fill.top) + Stop(1, shape.fill.bottom) + "</linearGradient>";
            fill = " fill='url(#g" + id + ")'";
        }
        body_ += Outline(shape, fill);
        if (shape.outlineThickness <= 0 || shape.outlineColor.a <= 0) return;
        defs_ += "<clipPath id='c" + id + "'>" + Outline(shape, "") + "</clipPath>";
        body_ += Outline(shape, " fill='none' stroke='" + Rgb(shape.outlineColor) + "' stroke-opacity='" +
                                    Number(shape.outlineColor.a) + "' stroke-width='" +
                                    Number(2 * shape.outlineThickness) + "' clip-path='url(#c" + id + ")'");
    }

    void Add(const DrawList& list) {
        for (const auto& command : list) {
            const auto* shape = std::get_if<ShapeCommand>(&command);
            if (!shape) throw std::runtime_error("an icon is drawn from shapes only");
            Add(*shape);
        }
    }

    std::string Document() const {
        const std::string size = Number(kSize);
        return "<svg xmlns='http://www.w3.org/2000/svg' width='" + size + "' height='" + size +
               "' viewBox='0 0 " + size + " " + size + "'><defs>" + defs_ + "</defs>" + body_ + "</svg>\n";
    }

private:
    static std::string Stop(int offset, Color color) {
        return "<stop offset='" + std::to_string(offset) + "' stop-color='" + Rgb(color) +
               "' stop-opacity='" + Number(color.a) + "'/>";
    }

    std::string defs_;
    std::string body_;
    int next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view form = argc == 3 ? argv[2] : "";
    if (form != "any" && form != "maskable") {
        std::fprintf(stderr, "usage: BallIcon CONTENT_DIR any|maskable\n");
        return 2;
    }
    try {
        Gravlo::Content::RegisterAll(argv[1]);
        DrawList list;
        const bool maskable = form == "maskable";
        if (maskable) {
            // The world's sky, as the game starts (ART palette).
            ShapeCommand sky;
            sky.bounds = {0, 0, kSize, kSize};
            sky.fill = Engine::Render::Fill::Vertical(Color::FromRgb(0x141A3A), Color::FromRgb(0x3A2A6B));
            list.Add(std::move(sky));
        }
        // The launcher's mask keeps the middle 80% of a maskable icon; the ball stays well inside.
        const float radius = kSize * (maskable ? 0.32f : 0.46f);
        DefaultLook().Emit(list, {kSize / 2, kSize / 2}, radius, 0);
        SvgWriter svg;
        svg.Add(list);
        std::fputs(svg.Document().c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "BallIcon: %s\n", error.what());
        return 1;
    }
}
