// What other parts of the application use of the clients section.
export { ClientSelect, type ClientSelectProps } from './components/ClientSelect';
export { ClientForm, type ClientFormProps } from './components/ClientForm';
export { clientServices } from './services/clientServices';
export type { Client, ClientTickRelation, Rating, AttractionMethod, WorkingCondition } from './types/Client';
export { INDIVIDUAL, LEGAL } from './types/Client';
