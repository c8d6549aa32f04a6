#pragma once
// Typed screen identifiers: empty values whose type fixes the screen class (and the data type) of
// a Show call at compile time. Every screen view holds one as its class-wide ID.

namespace Ostrel::Framework {

template <class TScreen, class... TData>
struct ScreenId;

template <class TScreen>
struct ScreenId<TScreen> {};

template <class TScreen, class TData1>
struct ScreenId<TScreen, TData1> {};

}  // namespace Ostrel::Framework
