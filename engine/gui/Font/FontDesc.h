/*
 * Carries a text element's settings from CreateFont to the tbFont constructor, which copies the
 * strings into its own members.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::GUI {

// What makes a "tbFont" text element.
struct tbDescFont : tbDesc<tbDescFont> {
    tbDescFont(std::wstring name, std::wstring text, std::wstring materialName, std::wstring fontDataFile,
               int usePlane, int centre, int maxPerLine, int maxLines)
        : tbDesc(std::move(name)),
          text(std::move(text)),
          materialName(std::move(materialName)),
          fontDataFile(std::move(fontDataFile)),
          usePlane(usePlane),
          centre(centre),
          maxPerLine(maxPerLine),
          maxLines(maxLines) {}

    std::wstring text;
    std::wstring materialName;
    std::wstring fontDataFile;
    // Nonzero selects a picture as backing, 0 a static mesh.
    int usePlane;
    int centre;
    // Values below 1 are raised to 1 by tbFont.
    int maxPerLine;
    // Taken over by tbFont without a lower limit.
    int maxLines;
};

}  // namespace Tamber::GUI
