/*
 * Derives part mesh settings from a scene model in three steps: the model's own values, the blend
 * and alpha values of its first layer, then overrides chosen by gridFlag and the layer's
 * shaderType. The overrides must stay last, because they replace values copied earlier. A null
 * model gives the default settings.
 */
#include "engine/mesh/MeshData/ModelMeshData.h"

namespace Tamber::Mesh {

tbPartMeshSettings tbPartMeshSettings::FromModel(const tbProjectModel* model) {
    tbPartMeshSettings settings;
    if (model == nullptr) {
        return settings;
    }
    settings.settingE = model->settingE;
    settings.settingC = model->settingC;
    settings.settingA = model->settingA;
    settings.modelKind = model->modelKind;
    settings.imposterFlag = model->imposterFlag;
    settings.modelVector = model->vector;
    settings.settingB = model->settingB;
    settings.gridFlag = model->gridFlag;
    settings.batchCopies = model->batchCopies;
    settings.gridColumns = model->gridColumns;
    settings.gridRows = model->gridRows;
    settings.cellColumns = model->cellColumns;
    settings.cellRows = model->cellRows;
    settings.scatterRanges = {model->scatterScaleMin, model->scatterScaleMax, model->scatterRotationMin,
                              model->scatterRotationMax};
    // The model's block lands behind the first six entries, which keep their defaults: block[0]
    // goes to modelBlock[6], block[1] to modelBlock[7].
    for (std::size_t i = 0; i < model->block.size(); ++i) {
        settings.modelBlock[6 + i] = model->block[i];
    }
    // Only the first layer counts; without layers the defaults stay.
    if (!model->layers.empty()) {
        const tbProjectMaterialLayer& layer = model->layers.front();
        settings.alphaBlendEnable = layer.alphaBlendEnable;
        settings.srcBlend = layer.srcBlend;
        settings.destBlend = layer.destBlend;
        settings.alphaTestEnable = layer.alphaTestEnable;
        settings.alphaRef = layer.alphaRef;
    }
    // A model with gridFlag 1 and batchCopies 8 ends with 1 copy.
    if (settings.gridFlag == 1) {
        settings.batchCopies = 1;
    }
    if (!model->layers.empty()) {
        switch (model->layers.front().shaderType) {
            case 10:
            case 12:
            case 14:
                settings.shaderOptionY = 1;
                break;
            case 11:
            case 17:
                settings.shaderOptionX = 1;
                break;
            // These types impose their own blending: a layer with alphaBlendEnable 0 still ends
            // with 1, 5 and 6.
            case 18:
            case 19:
                settings.alphaBlendEnable = 1;
                settings.srcBlend = 5;
                settings.destBlend = 6;
                break;
            default:
                break;
        }
    }
    return settings;
}

}  // namespace Tamber::Mesh
