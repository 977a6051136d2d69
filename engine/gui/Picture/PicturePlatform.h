#pragma once

#include "engine/gui/Picture/Picture.h"

namespace Tamber::GUI {

// The picture on the graphics device.
class tbPicturePlatform : public tbPicture {
public:
    using tbPicture::tbPicture;

    // Uploads the batch's constants (c36, c46 and c56 on, one register per
    // element) and draws its vertex and index range as a triangle list; the
    // material's and the quad's handlers bound the rest before. Without a
    // device: the fatal "d3dDevice not initialized - Please call
    // TamberInitDirectX". Returns 1.
    int DrawBatch(tbIMeshData* data, tbInstance* instance) override;
};

}  // namespace Tamber::GUI
