/*
 * Declares the codec template alone; Enable's default belongs only here.
 */
#pragma once

namespace tv {

class LoadContext;
template <typename T, typename Enable = void>
struct Codec;

}  // namespace tv
