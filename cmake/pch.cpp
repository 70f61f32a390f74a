// SPDX-License-Identifier: MIT
// Carries the precompiled headers of one kind (see zendal_pch in Zendal.cmake); no code.
