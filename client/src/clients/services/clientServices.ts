import { core } from '../../services/core';
import { ClientsService } from './ClientsService';
import { AttractionMethodsService, ConditionsService, RatingNotesService, RatingsService } from './ReferenceServices';
import { VehicleLinkService } from './VehicleLinkService';

function create() {
  const { api } = core();
  return {
    clients: new ClientsService(api),
    ratings: new RatingsService(api),
    attractions: new AttractionMethodsService(api),
    conditions: new ConditionsService(api),
    ratingNotes: new RatingNotesService(api),
    vehicleLink: new VehicleLinkService(api),
  };
}

let services: ReturnType<typeof create> | undefined;

/** The client screens' services over the application's one API client. */
export function clientServices(): ReturnType<typeof create> {
  services ??= create();
  return services;
}
