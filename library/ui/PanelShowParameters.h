/*
 * Carries the modal flag and the optional auto-close delay as one value, so they can be handed
 * over together.
 */
#pragma once

namespace Orvalis::UserInterface::PanelSystem {

// How a button shows the panel it opens.
class PanelShowParameters {
public:
    explicit PanelShowParameters(bool isModal = false) : isModal(isModal) {}
    // The delay is kept even when autoClose is false, and SetAutoCloseSeconds does not switch
    // autoClose on; set both for a timed close.
    PanelShowParameters(bool isModal, bool autoClose, float autoCloseSeconds)
        : isModal(isModal), autoClose(autoClose), autoCloseSeconds(autoCloseSeconds) {}

    bool IsModal() const { return isModal; }
    void SetIsModal(bool value) { isModal = value; }
    bool AutoClose() const { return autoClose; }
    void SetAutoClose(bool value) { autoClose = value; }
    float AutoCloseSeconds() const { return autoCloseSeconds; }
    void SetAutoCloseSeconds(float value) { autoCloseSeconds = value; }

private:
    bool isModal = false;
    bool autoClose = false;
    float autoCloseSeconds = 0.0f;
};

} // namespace Orvalis::UserInterface::PanelSystem
