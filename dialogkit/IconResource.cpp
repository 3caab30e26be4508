/*
 * Holds one loader pointer; Register replaces it, and Load gives a null icon while none is set.
 */
#include "dialogkit/IconResource.h"

namespace {

IconResource::Loader registeredLoader = nullptr;

} // namespace

void IconResource::Register(Loader loader) {
    registeredLoader = loader;
}

QIcon IconResource::Load(int id) {
    return registeredLoader ? registeredLoader(id) : QIcon();
}
