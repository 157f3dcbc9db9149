#pragma once
// Counted references: the platform's objects are shared by whoever holds them
// and released when the last holder lets go. Object identity is pointer identity.

#include <memory>

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;
