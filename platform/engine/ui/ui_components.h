// Registration of the UI element types with the component registry, so that templates can
// name them. It happens by itself once any UI element is linked in; calling it again is
// harmless. Names: "RectTransform", "Canvas", "CanvasGroup", "Image", "Label", "Mask",
// "Button", "Toggle", "ToggleGroup", "Dropdown", "ScrollRect", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement", "ContentSizeFitter",
// "EventSystem", "Timeline", "ParticleSystem", "AudioSource", "WebView".
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
