// The shared object of a layer's link check holds the layer's library and
// nothing of its own (cmake/VornLayers.cmake).
