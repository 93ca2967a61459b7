#pragma once

// Values the program shows that are its publisher's to choose, not its logic's.
namespace settings {

// Title of a message box shown without one.
inline constexpr auto ApplicationTitle = "Veltrane";

// The publisher.
inline constexpr auto PublisherWebAddress = "http://www.brismoor.example";
inline constexpr auto PublisherAddressLine1 = "1420 Harrow Ridge Road";
inline constexpr auto PublisherAddressLine2 = "Lake Ossory, MN 55501";
inline constexpr auto NoticeOfRights = "(c) 1998 Brismoor Inc.";
// The one-line distribution notices that open the two about boxes.
inline constexpr auto DistributionNoticeMagazine =
    "Copyright 1998, distributed by Brismoor Magazine Inc.";
inline constexpr auto DistributionNotice = "Copyright 1998, distributed by Brismoor Inc.";

// The flight-shop converter's legal notice (1997, ends with a period).
inline constexpr auto ConverterLegalNotice =
    "Copyright (c) 1997 Microsoft Corporation. All rights reserved.";
// The archiver's maker and its legal notice (1991 to 1997, naming the company).
inline constexpr auto ArchiverCompany = "Quillon Archive Systems, Inc.";
inline constexpr auto ArchiverLegalNotice = "Copyright (c) 1991-1997 Quillon Archive Systems, Inc.";
inline constexpr auto ArchiverWebAddress = "http://www.quillon.example";

// The software firm whose demos the disc carries.
inline constexpr auto DemoFirmWebAddress = "http://www.tessaly.example";

} // namespace settings
